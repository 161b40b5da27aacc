// A headless run on the demo content with the screens connected as at start-up: at the ending scene with
// Jiho's favour high enough, his ending is entered from the endings screen and played to its end by the
// real story manager and story screens; his ending picture then waits in the diary with its new-mark, is
// viewed, and its scene is replayed, after which the diary comes back and the record is as it was.
#include "MetaFixture.h"
#include "../story_engine/support/StoryLayerTestSupport.h"
#include "data/Constants.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "../story/StoryTestLinks.h"
#include "support/TestBundleSource.h"
#include "shell/ResourceManager.h"
#include "screens/UIDiary.h"
#include "screens/UIDiaryIllust.h"
#include "screens/UIDiaryTab.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingSlot.h"
#include "screens/UIGallerySlot.h"
#include "screens/UITitle.h"
#include "story/StoryManager.h"
#include "story/UISelect.h"
#include "story/UIStoryOption.h"
#include "story/UISelectTimer.h"
#include "story_engine/VNTools.h"

namespace {

using namespace metatest;

class DiaryEndingRun : public MetaTest {
protected:
    static constexpr float kStep = 0.125f;

    void SetUp() override
    {
        MetaTest::SetUp();
        UseScreen(720, 1280);
        storytest::AddStoryCamera(m_UIRoot);
        // Touches reach the widgets (an illustration takes the touch that goes on while it shows).
        m_UIRoot->GetComponentInChildren<engine::Camera>()->GetNode()->AddComponent<engine::UIEventSystem>();
        // The demo content in bundle mode (where clears are recorded), each bundle read from its folder:
        // the hand-written scripts, the generated pictures and sounds.
        game::AssetBundleSetting setting;
        setting.m_BundleType = game::AssetBundleSetting::kBUNDLE_TYPE::Server;
        setting.m_SheetType = game::AssetBundleSetting::kSHEET_TYPE::None;
        setting.m_BundleResourcePath = "";
        game::ResourceManager::Instance()->SetSetting(setting);
        m_BundleSource.emplace([](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
            for (const auto& base : { std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/bundles", std::filesystem::path(QUILLORY_BUILD_DIR) / "bundles" })
                if (auto bytes = engine::ReadWholeFile(base / bundle / asset))
                    return bytes;
            return std::nullopt;
        });
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::AseetBundle;
        // The game's own connections, but for the item popup, the review and the ending illustration.
        BuildAssembly();
        m_StoryLinks.emplace();
        m_StoryLinks->m_ShowItemPopup = [](auto, auto closed) { closed(); };
        m_StoryLinks->m_RequestReview = [](auto reported) { reported(); };
        m_StoryLinks->m_ShowEndingIllust = [this](int32_t character) { m_EndingIllusts.push_back(character); };
        Story().LoadDefaultResources();
        User().NAME = "Mina";
        ASSERT_TRUE(Data().SaveUserData());
    }
    void TearDown() override
    {
        m_StoryLinks.reset();
        m_Assembly.reset();
        game::VNTools::Initialization();
        m_BundleSource.reset();
        MetaTest::TearDown();
    }

    game::StoryManager& Story() { return *game::StoryManager::Instance(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Step(kStep);
    }
    /// A touch mid-screen: on the scene, or on the illustration shown there (which goes on by itself).
    void Tap()
    {
        Step(kStep, [] { engine::Input::FeedPointerDown({ 360, 700 }); });
        Step(kStep, [] { engine::Input::FeedPointerUp({ 360, 700 }); });
    }
    /// Taps through the episode, taking the first answer of each choice, until it has faded out.
    void PlayToEnd()
    {
        Frames(16);   // past the episode's logo
        for (int i = 0; i < 300 && (Story().IsPlay() || GM().HasKey<game::UIStoryOption>()); ++i) {
            auto* select = GM().GetObject<game::UISelect>();
            if (select && select->GetNode()->ActiveSelf() && !select->Slots().empty())
                dynamic_cast<game::UISelectSlot*>(select->Slots().front().Get())->OnTouch();
            else
                Tap();
            Frames(2);
        }
        Frames(20);   // the fade
        EXPECT_FALSE(GM().HasKey<game::UIStoryOption>()) << "the episode did not end";
    }

    static std::optional<game::UserData> Parse(const std::string& text)
    {
        auto json = engine::ParseJson(text);
        game::UserData record;
        if (!json || !engine::ReadRecord(*json, record))
            return std::nullopt;
        return record;
    }

    std::vector<int32_t> m_EndingIllusts;
    std::optional<testsupport::TestBundleSource> m_BundleSource;
    std::optional<storytest::StoryTestLinks> m_StoryLinks;
};

TEST_F(DiaryEndingRun, AnEndingEnteredFromTheEndingsScreenShowsItsPictureNewInTheDiaryToViewAndReplay)
{
    // At the ending scene with Jiho's favour high enough for his ending.
    User().STORY.SCENE_NUMBER = game::StoryManager::Instance()->GetDirectionData(20006)->SCENE_NUMBER.CURRENT;
    ASSERT_TRUE(Data().AddFavor(2, 40));
    const game::DirectionData* next = Story().GetNextDirectionData();
    ASSERT_TRUE(next);
    ASSERT_EQ(next->TYPE, game::DirectionData::kTYPE::Ending);
    EXPECT_FALSE(Data().IsOwnIllust(406));

    auto* endings = Open<game::UIEnding>(game::Constants::kPREFAB_UI_ENDING);
    ASSERT_TRUE(endings);
    game::UIEndingSlot* jiho = nullptr;
    for (auto& slot : endings->m_EndingSlots)
        if (slot->m_Data && slot->m_Data->INDEX == 20006)
            jiho = slot.Get();
    ASSERT_TRUE(jiho);
    ASSERT_TRUE(jiho->m_RootOfEnableButton->ActiveSelf());
    jiho->OnTouch();
    EXPECT_FALSE(GM().HasKey<game::UIEnding>()) << "the endings screen closes once the ending runs";
    ASSERT_TRUE(Story().GetCurrentDirectionData());
    EXPECT_EQ(Story().GetCurrentDirectionData()->INDEX, 20006);
    PlayToEnd();
    EXPECT_EQ(m_EndingIllusts, std::vector<int32_t> { 2 }) << "Jiho's ending illustration follows";
    EXPECT_TRUE(Data().IsOwnIllust(406));
    EXPECT_TRUE(Data().IsNewIllust(406));
    EXPECT_NE(StoredRecord().find("406"), std::string::npos) << "the picture is saved";

    // The diary: Jiho's tab has its red dot, his ending picture is open with the new-mark.
    auto* diary = Open<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
    ASSERT_TRUE(diary);
    EXPECT_EQ(diary->m_CharacterIndex, 2);
    auto endingPicture = [&]() -> game::UIGallerySlot* {
        for (auto* slot : diary->m_ListOfGallery)
            if (slot->m_GalleryData.ITEM_CODE == 406)
                return slot;
        return nullptr;
    };
    game::UIGallerySlot* picture = endingPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->m_SpriteOfIllust->SpriteName(), "cg_jiho_ending_open");
    EXPECT_TRUE(picture->m_SpriteOfNew->GetNode()->ActiveSelf());
    bool redDot = false;
    for (auto* tab : diary->m_ListOfTab)
        if (tab->GetCharacterIndex() == 2)
            redDot = tab->m_RedDot->ActiveSelf();
    EXPECT_TRUE(redDot);

    // Viewed: the mark goes (and stays gone in the record), the viewer opens behind its fade.
    picture->OnTouch();
    EXPECT_FALSE(Data().IsNewIllust(406));
    ASSERT_TRUE(endingPicture());
    EXPECT_FALSE(endingPicture()->m_SpriteOfNew->GetNode()->ActiveSelf());
    auto* viewer = GM().GetObject<game::UIDiaryIllust>();
    ASSERT_TRUE(viewer);
    Frames(12);
    EXPECT_TRUE(viewer->GetNode()->ActiveSelf());
    EXPECT_EQ(viewer->m_ReplayData.DIRECTION_INDEX, 20006);

    // Replayed: the scene plays again through the story manager, then the diary comes back.
    const std::string before = StoredRecord();
    viewer->OnTouchReplay();
    EXPECT_TRUE(Story().IsReplay());
    EXPECT_FALSE(viewer->GetNode()->ActiveSelf());
    EXPECT_FALSE(diary->GetNode()->ActiveSelf());
    ASSERT_TRUE(Story().GetCurrentDirectionData());
    EXPECT_EQ(Story().GetCurrentDirectionData()->INDEX, 20006);
    PlayToEnd();
    EXPECT_FALSE(Story().IsReplay());
    EXPECT_TRUE(viewer->GetNode()->ActiveSelf());
    EXPECT_TRUE(diary->GetNode()->ActiveSelf());
    EXPECT_EQ(m_EndingIllusts.size(), 1u) << "a replayed ending leads back to the diary, not to its illustration";
    // Nothing is recorded; only what starting any episode does happens (the free ending charges
    // nothing, and the unsaved favour of the last play is dropped).
    auto expected = Parse(before), after = Parse(StoredRecord());
    ASSERT_TRUE(expected && after);
    EXPECT_EQ(game::StoryManager::Instance()->GetDirectionData(20006)->PAY.NEED_QTY, 0);
    expected->STORY.TEMP_FAVOR.clear();
    expected->STORY.TEMP_REWARD.clear();
    EXPECT_EQ(engine::ToJsonText(*after), engine::ToJsonText(*expected)) << "a replay records nothing";
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

}
