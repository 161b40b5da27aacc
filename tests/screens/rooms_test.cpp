// Rooms, gifts, endings and the special episode on the real tables: rooms locked until the prologue
// is cleared, a gift given once (favour up by its value, one unit spent, its episode requested), a
// gift for someone else refused, endings open and locked by their conditions, and the date chosen
// (paid once, or free without a price) or skipped.
#include "MetaFixture.h"
#include "data/Constants.h"
#include "screens/MetaRules.h"
#include "screens/MetaScreen.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingSlot.h"
#include "screens/UIGiftSlot.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UIRoomSlot.h"
#include "screens/UISpecialSelector.h"
#include "story/UIFavorEffect.h"

namespace {

using namespace metatest;

// Plays the room, gift, ending and date screens against the user's record: a test prepares the
// record, opens a screen, touches a slot and then checks the record, the widgets, the toasts and
// the sounds. Functions in MetaHooks are replaced by lambdas that note what was requested and call
// the continuation they receive, so the flow goes on without playing a story. Items are added
// before a room's page opens, or the page is refreshed afterwards, so that the gift has a row to
// touch.
TEST(RoomGauge, FillsFromFivePercentToFull)
{
    struct Case { int Favor, Max; float Fill; };
    // The expected values follow 0.05 + 0.95 × favour / maximum with the ratio held between 0 and
    // 1: 50 of 100 gives 0.05 + 0.475 = 0.525, 250 of 100 counts as full and -5 of 60 as empty.
    for (Case c : { Case { 0, 100, 0.05f }, Case { 50, 100, 0.525f }, Case { 100, 100, 1.f }, Case { 250, 100, 1.f }, Case { -5, 60, 0.05f } })
        EXPECT_FLOAT_EQ(game::meta::FavorFill(c.Favor, c.Max), c.Fill) << c.Favor << "/" << c.Max;
}

class RoomTest : public MetaScreenTest {
protected:
    // Finds a room by its character's index, not by its place in the list. The result is null when
    // there is no such room.
    game::UIRoomSlot* RoomOf(game::UIRoom& room, int character)
    {
        for (auto* slot : room.m_List)
            if (slot->m_Data.INDEX == character)
                return slot;
        return nullptr;
    }
    // Searches the list as it stands now. Giving the last unit removes a row, so look the slot up
    // again after each gift instead of keeping the pointer; null then means that the row is gone.
    game::UIGiftSlot* GiftOf(game::UIRoomInfo& info, int code)
    {
        for (auto* slot : info.m_List)
            if (slot->m_Data.ITEM_CODE == code)
                return slot;
        return nullptr;
    }
};

TEST_F(RoomTest, RoomsAreLockedUntilThePrologueIsCleared)
{
    auto* room = Open<game::UIRoom>(game::Constants::kPREFAB_UI_ROOM);
    ASSERT_TRUE(room);
    ASSERT_EQ(room->m_List.size(), 5u);
    auto* jiho = RoomOf(*room, 2);
    ASSERT_TRUE(jiho);
    EXPECT_EQ(jiho->m_LabelOfName->Text(), "Jiho");
    EXPECT_TRUE(jiho->m_SpriteOfLock->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(jiho->m_SpriteOfGauge->FillAmount(), 0);
    jiho->OnTouch();
    EXPECT_FALSE(GM().HasKey<game::UIRoomInfo>());
    EXPECT_EQ(Toasts(), (std::vector<std::string> { "Opens after you clear episode 3." }));
    EXPECT_EQ(m_Sounds.back(), "LOCKED");

    ClearPrologue();
    Data().AddFavor(2, 100);
    // The record changed while the screen was open, so the screen has to be told. Both notices are
    // sent before the checks, which cover the lock as well as the gauge and its particle.
    GM().Notify<game::UIRoom>(game::UIRoom::kNOTIFY::UpdateThumbnail);
    GM().Notify<game::UIRoom>(game::UIRoom::kNOTIFY::UpdateFavor);
    EXPECT_FALSE(jiho->m_SpriteOfLock->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(jiho->m_SpriteOfGauge->FillAmount(), 1);
    EXPECT_TRUE(jiho->m_RootOfMaxFavorParticle->ActiveSelf());
    // No favour was added for character 3: an unlocked room starts at 5 percent, whereas the
    // locked one above showed 0.
    EXPECT_FLOAT_EQ(RoomOf(*room, 3)->m_SpriteOfGauge->FillAmount(), 0.05f);
    jiho->OnTouch();
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_Data.INDEX, 2);
    EXPECT_EQ(m_Sounds.back(), "CHA_LOVE");
    EXPECT_FALSE(info->m_LabelOfTalk->Text().empty());
    // No gift was put into the record, so the page shows its empty label.
    EXPECT_TRUE(info->m_RootOfEmptyLabel->ActiveSelf());
}

TEST_F(RoomTest, AGiftRaisesFavourOnceSpendsOneAndPlaysItsEpisode)
{
    ClearPrologue();
    Data().AddItem(211, 1);
    Data().AddItem(212, 1);
    Data().AddItem(210, 2);
    auto* room = Open<game::UIRoom>(game::Constants::kPREFAB_UI_ROOM);
    ASSERT_TRUE(room);
    RoomOf(*room, 2)->OnTouch();
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->m_List.size(), 3u);
    EXPECT_EQ(GiftOf(*info, 210)->GetNode()->Name(), "C_210");
    EXPECT_EQ(GiftOf(*info, 211)->GetNode()->Name(), "P_211");
    EXPECT_TRUE(GiftOf(*info, 212)->m_RootOfDisable->ActiveSelf());
    EXPECT_FALSE(GiftOf(*info, 211)->m_RootOfDisable->ActiveSelf());

    // Ian's film in Jiho's room: refused, nothing spent.
    GiftOf(*info, 212)->OnTouch();
    EXPECT_EQ(Data().GetItemQty(212), 1);
    EXPECT_EQ(Toasts(), (std::vector<std::string> { "This gift would suit someone else better." }));

    std::vector<std::pair<int, int>> effects;
    std::vector<int32_t> episodes;
    Meta().m_ShowFavorEffect = [&](int32_t character, int32_t favor, std::function<void()> disposed) {
        effects.push_back({ character, favor });
        disposed();
    };
    Meta().m_EnterGiftStory = [&](const game::DirectionData& data) {
        episodes.push_back(data.INDEX);
        return true;
    };
    const int favor = Data().GetFavor(2);
    GiftOf(*info, 211)->OnTouch();
    EXPECT_EQ(Data().GetFavor(2), favor + 15);
    EXPECT_EQ(Data().GetItemQty(211), 0);
    EXPECT_EQ(effects, (std::vector<std::pair<int, int>> { { 2, 15 } }));
    EXPECT_EQ(episodes, (std::vector<int32_t> { 20007 }));
    EXPECT_EQ(info->m_List.size(), 2u) << "the last unit's row leaves the list";
    EXPECT_FALSE(GiftOf(*info, 211));
    EXPECT_FALSE(info->GetNode()->ActiveSelf()) << "the room hides while the gift episode plays";
    EXPECT_NE(StoredRecord().find("\"GIFT\""), std::string::npos);

    // The same gift again would be a duplicate: a second unit is refused with its toast.
    Data().AddItem(211, 1);
    info->Refresh();
    GiftOf(*info, 211)->OnTouch();
    EXPECT_EQ(Data().GetItemQty(211), 1);
    EXPECT_EQ(Data().GetFavor(2), favor + 15);
    EXPECT_EQ(Toasts().back(), "You've already given this gift.");
}

TEST_F(RoomTest, AGiftPlaysItsFavourEffectUpToTheNewFavourAndThenItsEpisode)
{
    ClearPrologue();
    Data().AddItem(211, 1);
    BuildAssembly();   // the favour effect as the game connects it
    std::vector<int32_t> episodes;
    Meta().m_EnterGiftStory = [&](const game::DirectionData& data) {
        episodes.push_back(data.INDEX);
        return true;
    };
    auto* room = Open<game::UIRoom>(game::Constants::kPREFAB_UI_ROOM);
    ASSERT_TRUE(room);
    RoomOf(*room, 2)->OnTouch();
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_TRUE(info);
    const int before = Data().GetFavor(2);
    const int maxFavor = game::TableManager::Instance()->GetMaxFavor(2);
    m_Sounds.clear();
    GiftOf(*info, 211)->OnTouch();
    auto* effect = GM().GetObject<game::UIFavorEffect>();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->m_CharacterIndex, 2);
    EXPECT_EQ(effect->m_SpriteOfFace->SpriteName(), "MAP_FACE_2");
    // From the favour before the gift to the favour with it, which the record already holds.
    EXPECT_EQ(Data().GetFavor(2), before + 15);
    EXPECT_FLOAT_EQ(effect->m_StartFillAmount, game::meta::FavorFill(before, maxFavor));
    EXPECT_FLOAT_EQ(effect->m_EndFillAmount, game::meta::FavorFill(before + 15, maxFavor));
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), "LOVE"), 1);
    EXPECT_TRUE(episodes.empty()) << "the episode waits for the effect";
    for (int i = 0; i < 120 && GM().HasKey<game::UIFavorEffect>(); ++i)
        Step(1.f / 30.f);
    EXPECT_FALSE(GM().HasKey<game::UIFavorEffect>());
    EXPECT_EQ(episodes, (std::vector<int32_t> { 20007 }));
    EXPECT_FALSE(info->GetNode()->ActiveSelf());
}

TEST_F(RoomTest, AGiftWithoutEpisodeShowsAGiftLine)
{
    ClearPrologue();
    Data().AddItem(210, 1);
    auto* room = Open<game::UIRoom>(game::Constants::kPREFAB_UI_ROOM);
    ASSERT_TRUE(room);
    RoomOf(*room, 3)->OnTouch();
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_TRUE(info);
    GiftOf(*info, 210)->OnTouch();
    EXPECT_EQ(Data().GetFavor(3), 5);
    const std::string line = info->m_LabelOfTalk->Text();
    // Either of the two lines is accepted, so the test does not depend on which one is picked.
    EXPECT_TRUE(line == game::meta::BundleText(7130) || line == game::meta::BundleText(7131)) << line;
    // The only unit was spent, so the list is empty again.
    EXPECT_TRUE(info->m_RootOfEmptyLabel->ActiveSelf());
}

class EndingTest : public MetaTest {};

TEST_F(EndingTest, OpenEndingsAreEnteredAndLockedOnesRefused)
{
    // At the ending scene with Jiho's favour high enough and Ian's not.
    User().STORY.SCENE_NUMBER = 3;
    ASSERT_TRUE(Data().AddFavor(2, 40));
    auto* ending = Open<game::UIEnding>(game::Constants::kPREFAB_UI_ENDING);
    ASSERT_TRUE(ending);
    ASSERT_EQ(ending->m_EndingSlots.size(), 2u);
    auto& jiho = *ending->m_EndingSlots[0];
    auto& ian = *ending->m_EndingSlots[1];
    ASSERT_TRUE(jiho.m_Data && ian.m_Data);
    EXPECT_EQ(jiho.m_Data->INDEX, 20006);
    EXPECT_TRUE(jiho.m_RootOfEnableButton->ActiveSelf());
    EXPECT_EQ(jiho.m_SpriteOfBG->SpriteName(), "EP_JIHO_END_OPEN");
    EXPECT_FALSE(ian.m_RootOfEnableButton->ActiveSelf());
    EXPECT_TRUE(ian.m_RootOfDisableButton->ActiveSelf());
    EXPECT_EQ(ian.m_SpriteOfBG->SpriteName(), "EP_IAN_END_CLOSE");

    std::vector<int32_t> entered;
    Meta().m_EnterEnding = [&](std::function<void()> started, const game::DirectionData& data) {
        entered.push_back(data.INDEX);
        started();
    };
    ian.OnTouch();
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(Toasts(), (std::vector<std::string> { "You haven't met the conditions for this ending yet." }));
    jiho.OnTouch();
    EXPECT_EQ(entered, (std::vector<int32_t> { 20006 }));
    EXPECT_FALSE(GM().HasKey<game::UIEnding>());
}

class SpecialTest : public MetaScreenTest {
protected:
    // Opens the selector and fills it with the direction 20009, the date the tests below use. The
    // result is null if the screen did not open, so callers assert it first.
    game::UISpecialSelector* OpenSelector()
    {
        auto* selector = Open<game::UISpecialSelector>(game::Constants::kPREFAB_UI_ROOM_SPECIAL_SELECTOR);
        if (selector)
            selector->UpdateUI(game::StoryManager::Instance()->GetDirectionData(20009));
        return selector;
    }
};

TEST_F(SpecialTest, GoingTogetherPaysOnceAndStartsTheDate)
{
    Data().AddItem(200, 40 - Data().GetItemQty(200));
    auto* selector = OpenSelector();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->m_List.size(), 2u);
    game::UISelectSlot& together = *selector->m_List[0];
    EXPECT_EQ(together.m_LabelOfText->Text(), "Go Together");
    EXPECT_EQ(selector->m_List[1]->m_LabelOfText->Text(), "Stay Alone");
    EXPECT_EQ(together.GetSlotType(), game::UISelectSlot::kSLOT_TYPE::NeedPurchase);
    EXPECT_TRUE(together.m_RootOfPay->ActiveSelf());
    EXPECT_EQ(together.m_LabelOfPay->Text(), "30");
    EXPECT_FALSE(selector->m_List[1]->m_RootOfPay->ActiveSelf());
    EXPECT_LT(selector->m_List[1]->GetNode()->LocalPosition().y, together.GetNode()->LocalPosition().y) << "stay alone below";
    EXPECT_EQ(selector->m_LabelOfCharacterName->Text(), "Ian");
    std::vector<int32_t> started;
    Meta().m_EnterStory = [&](int32_t index, std::function<void()> running) {
        started.push_back(index);
        running();
    };
    together.OnTouch();
    EXPECT_EQ(started, (std::vector<int32_t> { 20009 }));
    EXPECT_EQ(Data().GetItemQty(200), 10);
    EXPECT_TRUE(Data().IsPurchaseStory(20009));
    EXPECT_FALSE(GM().HasKey<game::UISpecialSelector>());

    // Paid already: the paid choice shows and the date starts without charging again.
    selector = OpenSelector();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->m_List.size(), 2u);
    EXPECT_TRUE(selector->m_List[0]->m_RootOfPaid->ActiveSelf());
    EXPECT_FALSE(selector->m_List[0]->m_RootOfPay->ActiveSelf());
    selector->m_List[0]->OnTouch();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(Data().GetItemQty(200), 10);
}

TEST_F(SpecialTest, AFreeDateStartsWithoutAskingForGems)
{
    // The shipped date without its price, and a player without gems.
    auto tables = [](game::kTABLE table) {
        std::optional<std::string> text = ContentTable(table);
        const std::string price = R"("PAY": {"NEED_INDEX": 200, "NEED_QTY": 30})";
        if (table == game::kTABLE::DIRECTION_SEQ && text && text->find(price) != std::string::npos)
            text->replace(text->find(price), price.size(), R"("PAY": {"NEED_INDEX": 0, "NEED_QTY": 0})");
        return text;
    };
    game::TableManager::Instance()->LoadDefaultBundles(tables);
    game::ServerTableManager::Instance()->LoadServerTables(tables);
    Data().AddItem(200, -Data().GetItemQty(200));
    auto* selector = OpenSelector();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->m_DirectionData->PAY.NEED_QTY, 0);
    ASSERT_EQ(selector->m_List.size(), 2u);
    EXPECT_FALSE(selector->m_List[0]->m_RootOfPay->ActiveSelf());
    std::vector<int32_t> started;
    Meta().m_EnterStory = [&](int32_t index, std::function<void()> running) {
        started.push_back(index);
        running();
    };
    m_Log.Clear();
    selector->m_List[0]->OnTouch();
    EXPECT_EQ(started, (std::vector<int32_t> { 20009 }));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0) << "a free date has no price to be short of";
    EXPECT_FALSE(GM().HasKey<game::UISpecialSelector>());
}

TEST_F(SpecialTest, StayingAloneSkipsTheDate)
{
    User().STORY.SCENE_NUMBER = 1;
    auto* selector = OpenSelector();
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->m_List.size(), 2u);
    selector->m_List[1]->OnTouch();
    // The expected scene comes from the date's own entry in the table: skipping moves the record
    // on to what follows the date, without buying or playing it.
    EXPECT_EQ(User().STORY.SCENE_NUMBER, game::StoryManager::Instance()->GetDirectionData(20009)->SCENE_NUMBER.NEXT);
    EXPECT_FALSE(GM().HasKey<game::UISpecialSelector>());
    EXPECT_FALSE(Data().IsPurchaseStory(20009));
}

}
