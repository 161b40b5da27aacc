// Touches that must answer, played through the game's own connections (a GameAssembly) and tapped where
// the player taps: each touch the player cannot pay for (the mission's gem speed-up and reroll, the
// paid special episode) opens the shop at its offers with the short-of toast and leaves the record and
// the screen as they were; the shop's gift bundle for an advertisement lists its four gifts in the
// gained-items popup; a gift given in a room moves the room's gauge and plays the favour effect. The
// shop opened for a shortage and the popup after the bundle are kept under build/screenshots/
// (touch_<screen>_<language>_720x1280.png) in English and Korean.
#include "WiredLobbyFixture.h"
#include "engine/render/Renderer.h"
#include "screens/MetaRules.h"
#include "screens/UIGiftSlot.h"
#include "screens/UIItemPopup.h"
#include "screens/UILobby.h"
#include "screens/UIMission.h"
#include "screens/UIMissionChange.h"
#include "screens/UIRoom.h"
#include "screens/UIRoomInfo.h"
#include "screens/UIRoomSlot.h"
#include "screens/UISpecialSelector.h"
#include "services/UIAdStandIn.h"
#include "story/UIFavorEffect.h"
#include "story/UIShop.h"
#include "support/ShownToasts.h"
#include "text/LocalizationSettings.h"
#include "text/LocalizationFontSettings.h"
#include "text/TextFormat.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

class TouchAnswersTest : public WiredLobbyTest {
protected:
    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        UseTouchScreen();
        SetReturningReader(1);
        Data().UserData()->STORY.CLEAR.push_back({ 20003, 0, kNow, {} });   // the rooms are open
    }
    /// Plays the game in `language` (its texts and fonts read afresh).
    void UseLanguage(const char* language)
    {
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        game::LocalizationSettings::SetInstance(std::nullopt);
        game::LocalizationFontSettings::SetInstance(std::nullopt);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        auto bundleTexts = engine::ReadWholeFile(kScripts() / "STRING_SERVER.json");
        ASSERT_TRUE(bundleTexts && game::TextManager::Instance().LoadBundleTextFile(*bundleTexts));
    }
    /// The lobby, with the day's popups closed.
    void OpenLobby()
    {
        ASSERT_NE(GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY), nullptr);
        Frames(5);
        ASSERT_TRUE(GM().IsTop<game::UILobby>());
    }
    /// A page of the lobby's strip through the navigation bar.
    void GoTo(const std::string& button)
    {
        ASSERT_TRUE(Tap("UILobbyNav/Bar/" + button));
        Frames(60);
    }
    void SetGems(int32_t gems)
    {
        Data().UserData()->ITEM.clear();
        if (gems)
            Data().UserData()->ITEM.push_back({ .ITEM_CODE = game::Constants::kITEM_CASH, .QTY = gems });
        ASSERT_TRUE(Data().SaveUserData());
    }
    std::vector<std::string> Toasts() const { return testsupport::ShownToasts(*m_UIRoot); }
    /// Taps the node at `path` under the screen of class T.
    template<class T> bool TapIn(const std::string& path)
    {
        T* screen = GM().GetObject<T>();
        engine::Node* node = screen ? screen->GetNode()->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node && Tap(node, path);
    }
    game::UIShop* Shop() { return GM().GetObject<game::UIShop>(); }
    game::UIMission* Mission() { return GM().GetObject<game::UIMission>(); }
    engine::Node* MissionButton(const std::string& path)
    {
        game::UIMission* page = Mission();
        return page ? page->GetNode()->Find("Buttons/" + path) : nullptr;
    }
    /// Draws the scene and keeps it as build/screenshots/touch_<name>_<language>_720x1280.png.
    void Draw(const std::string& name, const std::string& language)
    {
        Frames(4);
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        auto folder = fs::path(QUILLORY_BUILD_DIR) / "screenshots";
        fs::create_directories(folder);
        EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / ("touch_" + name + "_" + language + "_720x1280.png")).string()));
    }
    /// Watches the advertisement the touch asked for to its end.
    void WatchAd()
    {
        for (int i = 0; i < 400 && GM().IsActive<game::UIAdStandIn>(); ++i)
            Frames(1);
        Frames(2);
    }
};

TEST_F(TouchAnswersTest, EachTouchTheGemsDoNotPayForOpensTheShopAtItsOffersWithTheToast)
{
    struct Case {
        const char* Name;
        /// Brings the touch's screen up and touches it; false when it could not.
        std::function<bool()> Touch;
        /// The record and the screen as the touch found them.
        std::function<void()> Unchanged;
        int32_t ShortOf;
    };
    OpenLobby();
    GoTo("Mission");
    ASSERT_NE(Mission(), nullptr);
    const int32_t mission = Data().UserMissionData()->INDEX;
    int64_t end = 0;
    const Case cases[] = {
        { "the mission's reroll for gems",
            [&] { return Tap(MissionButton("Change"), "the reroll button") && GM().IsTop<game::UIMissionChange>()
                      && TapIn<game::UIMissionChange>("Window/Cash"); },
            [&] {
                EXPECT_EQ(Data().UserMissionData()->INDEX, mission) << "no other mission";
                EXPECT_TRUE(GM().IsTop<game::UIMissionChange>()) << "the reroll stays open under the shop";
                GM().Pop<game::UIMissionChange>();
            },
            game::Constants::kITEM_CASH },
        { "the mission's speed-up for gems",
            [&] {
                if (!Tap(MissionButton("Confirm"), "the mission's start button") || Mission()->m_State != 1)
                    return false;
                end = Data().UserMissionData()->EDDT;
                return Tap(MissionButton("Reduction/Cash"), "the gem speed-up");
            },
            [&] {
                EXPECT_EQ(Data().UserMissionData()->EDDT, end) << "not shortened";
                EXPECT_EQ(Mission()->m_State, 1);
            },
            game::Constants::kITEM_CASH },
        { "the paid special episode",
            [&] {
                Data().UserData()->STORY.SCENE_NUMBER = 12;
                GoTo("Lobby");
                if (!TapIn<game::UILobby>("GUI/Story") || !GM().IsTop<game::UISpecialSelector>())
                    return false;
                auto* selector = GM().GetObject<game::UISpecialSelector>();
                return !selector->m_List.empty() && Tap(selector->m_List[0]->GetNode(), "Go Together");
            },
            [&] {
                EXPECT_FALSE(Data().IsPurchaseStory(20009));
                EXPECT_TRUE(GM().IsTop<game::UISpecialSelector>()) << "the choice stays open under the shop";
                GM().Pop<game::UISpecialSelector>();
            },
            game::Constants::kITEM_CASH },
        { "the shortage check for hints (no shipped touch pays in hints)",
            [&] { return !Data().HasItemQty(game::Constants::kITEM_HINT, 1, true); }, [] { }, game::Constants::kITEM_HINT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetGems(3);
        const int toasts = game::UIToast::m_Count;
        ASSERT_TRUE(c.Touch());
        game::UIShop* shop = Shop();
        ASSERT_NE(shop, nullptr) << "the shop opens";
        if (!GM().IsTop<game::UIShop>()) { auto* t = GM().GetTopLayer(); ADD_FAILURE() << "top: " << (t ? t->GetNode()->Name() : "none"); }
        EXPECT_EQ(shop->ActiveTab(), game::ShopData::kTAB::Item) << "at the gems and hints";
        EXPECT_EQ(game::UIToast::m_Count, toasts + 1);
        const std::string text = game::TextManager::Instance().GetBundleText(
            c.ShortOf == game::Constants::kITEM_HINT ? game::DataManager::kTEXT_NEED_HINT : game::DataManager::kTEXT_NEED_GEM);
        EXPECT_EQ(Toasts().back(), text);
        EXPECT_EQ(Data().GetItemQty(game::Constants::kITEM_CASH), 3) << "nothing charged";
        // Closing the shop leaves the touched screen as it was.
        ASSERT_TRUE(TapIn<game::UIShop>("Close"));
        EXPECT_FALSE(GM().HasKey<game::UIShop>());
        c.Unchanged();
        Frames(5);
    }
    for (const engine::LogEntry& entry : m_Log.Entries())
        EXPECT_NE(entry.Level, engine::LogLevel::Error) << entry.Message;
}

TEST_F(TouchAnswersTest, AGiftInTheRoomMovesTheGaugeAndPlaysTheFavourEffect)
{
    Data().AddItem(211, 1);   // a grinder, which Jiho likes
    UseEpisodes();            // it has an episode of its own
    OpenLobby();
    GoTo("Room");
    auto* room = GM().GetObject<game::UIRoom>();
    ASSERT_NE(room, nullptr);
    game::UIRoomSlot* jiho = nullptr;
    for (auto* slot : room->m_List)
        if (slot->m_Data.INDEX == 2)
            jiho = slot;
    ASSERT_NE(jiho, nullptr);
    const int32_t before = Data().GetFavor(2), maxFavor = jiho->m_Data.MAX_FAVOR;
    const float gaugeBefore = jiho->m_SpriteOfGauge->FillAmount();
    ASSERT_TRUE(Tap(jiho->GetNode(), "Jiho's room"));
    auto* info = GM().GetObject<game::UIRoomInfo>();
    ASSERT_NE(info, nullptr);
    Frames(10);
    game::UIGiftSlot* gift = nullptr;
    for (auto* slot : info->m_List)
        if (slot->m_Data.ITEM_CODE == 211)
            gift = slot;
    ASSERT_NE(gift, nullptr);
    m_Sounds.clear();
    ASSERT_TRUE(Tap(gift->GetNode(), "the grinder"));

    EXPECT_EQ(Data().GetFavor(2), before + 15);
    EXPECT_GT(jiho->m_SpriteOfGauge->FillAmount(), gaugeBefore) << "the room's gauge moves";
    auto* effect = GM().GetObject<game::UIFavorEffect>();
    ASSERT_NE(effect, nullptr) << "the favour effect plays";
    EXPECT_TRUE(GM().IsTop<game::UIFavorEffect>()) << "over the room";
    EXPECT_TRUE(effect->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), "LOVE"), 1);
    // Its gauge fills from the favour before the gift to the favour with it.
    EXPECT_FLOAT_EQ(effect->m_StartFillAmount, game::meta::FavorFill(before, maxFavor));
    EXPECT_FLOAT_EQ(effect->m_EndFillAmount, game::meta::FavorFill(before + 15, maxFavor));
    const float shown = effect->m_SpriteOfGauge->FillAmount();
    EXPECT_GE(shown, effect->m_StartFillAmount);
    Frames(30);
    ASSERT_TRUE(GM().HasKey<game::UIFavorEffect>());
    EXPECT_GT(effect->m_SpriteOfGauge->FillAmount(), shown) << "the effect's gauge moves";
    EXPECT_LE(effect->m_SpriteOfGauge->FillAmount(), effect->m_EndFillAmount);
    Draw("room_gift_favour", "English");
    for (int i = 0; i < 200 && GM().HasKey<game::UIFavorEffect>(); ++i)
        Frames(1);
    EXPECT_FALSE(GM().HasKey<game::UIFavorEffect>()) << "it closes by itself";
    // Then the gift's episode.
    for (int i = 0; i < 600 && !game::StoryManager::Instance()->IsPlay(); ++i)
        Frames(1);
    EXPECT_TRUE(game::StoryManager::Instance()->IsPlay()) << "the grinder's episode plays";
    EXPECT_FALSE(info->GetNode()->ActiveSelf());
    for (const engine::LogEntry& entry : m_Log.Entries())
        EXPECT_NE(entry.Level, engine::LogLevel::Error) << entry.Message;
}

class TouchAnswersLook : public TouchAnswersTest, public testing::WithParamInterface<const char*> { };

TEST_P(TouchAnswersLook, TheShopForAShortageAndTheGiftBundlesPopupAsDrawn)
{
    UseLanguage(GetParam());
    OpenLobby();
    GoTo("Mission");
    SetGems(3);
    ASSERT_TRUE(Tap(MissionButton("Confirm"), "the mission's start button"));
    ASSERT_TRUE(Tap(MissionButton("Reduction/Cash"), "the gem speed-up"));
    ASSERT_NE(Shop(), nullptr);
    Draw("shop_shortage", GetParam());
    EXPECT_EQ(Toasts().back(), game::TextManager::Instance().GetBundleText(game::DataManager::kTEXT_NEED_GEM));

    // The gift bundle of the package tab, for a watched advertisement.
    ASSERT_TRUE(TapIn<game::UIShop>("Tabs/PackageTouch"));
    ASSERT_EQ(Shop()->ActiveTab(), game::ShopData::kTAB::Package);
    game::PublisherSdk::SetOutcome(game::SettingData::kREWARDED_AD::Watched);
    m_Sounds.clear();
    ASSERT_TRUE(TapIn<game::UIShop>("Body/Content/Package/Package1"));
    WatchAd();
    auto* popup = GM().GetObject<game::UIItemPopup>();
    ASSERT_NE(popup, nullptr) << "the gained-items popup";
    EXPECT_TRUE(GM().IsTop<game::UIItemPopup>());
    Draw("ad_bundle_popup", GetParam());
    // One touch each: the four gifts, then the popup closes over the shop.
    std::vector<std::string> shown;
    for (int i = 0; i < 6 && GM().HasKey<game::UIItemPopup>(); ++i) {
        shown.push_back(popup->m_LabelOfItem->Text());
        ASSERT_TRUE(Tap(popup->GetNode(), "the popup"));
    }
    std::vector<std::string> gifts;
    for (int32_t code : { 210, 211, 212, 213 }) {
        gifts.push_back(game::FormatBundleText(game::UIItemPopup::kTEXT_ITEM_NAME_FORMAT, game::TextManager::Instance().GetBundleText(code), 1));
        EXPECT_EQ(Data().GetItemQty(code), 1) << code;
    }
    EXPECT_EQ(shown, gifts);
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), "REWARD"), 4) << "one reward sound for each gift";
    EXPECT_TRUE(GM().IsTop<game::UIShop>());
}

INSTANTIATE_TEST_SUITE_P(Languages, TouchAnswersLook, testing::Values("English", "Korean"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
