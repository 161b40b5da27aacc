// The diary on the real gallery table: diary order, new-marks set when an illustration is granted and
// cleared by viewing (also in the saved record, so they survive a restart), a locked picture, and a
// replay that reaches the story screens' hook without touching the record.
#include "MetaFixture.h"
#include "data/Constants.h"
#include "screens/MetaRules.h"
#include "screens/UIDiary.h"
#include "screens/UIDiaryIllust.h"
#include "screens/UIDiaryTab.h"
#include "screens/UIGallerySlot.h"

namespace {

using namespace metatest;

TEST(DiaryOrder, SortsByOrderAndKeepsTheTableOrderOfEqualOnes)
{
    auto row = [](int code, int order) { game::GalleryData g; g.ITEM_CODE = code; g.DIARY_ORDER = order; return g; };
    // Codes 2 and 4 share order 1, and codes 1 and 5 share order 3. Sorted, the orders run 0, 1,
    // 1, 2, 3, 3, which gives 6, then 2 before 4, then 3, then 1 before 5. A sort that did not
    // keep equal rows in their input order could swap either pair.
    std::vector<game::GalleryData> rows = { row(1, 3), row(2, 1), row(3, 2), row(4, 1), row(5, 3), row(6, 0) };
    std::vector<const game::GalleryData*> in;
    // The list points into rows, so rows must not grow or go away while the sorted pointers are in
    // use.
    for (auto& r : rows)
        in.push_back(&r);
    std::vector<int> codes;
    for (auto* g : game::meta::DiaryOrder(in))
        codes.push_back(g->ITEM_CODE);
    EXPECT_EQ(codes, (std::vector<int> { 6, 2, 4, 3, 1, 5 }));
}

class DiaryTest : public MetaScreenTest {
protected:
    // The episode is cleared before the diary opens, so the slots and red dots are built with the
    // grant already recorded. A fatal ASSERT cannot be used in a function that returns a value, so
    // each caller asserts the pointer itself.
    game::UIDiary* OpenDiary()
    {
        ClearEpisode(20004); // grants Jiho's first illustration
        auto* diary = Open<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
        EXPECT_TRUE(diary);
        return diary;
    }
    // Null when no tab has that character. The tests use the result unchecked, so they must ask
    // only for characters that have a tab.
    static game::UIDiaryTab* Tab(game::UIDiary& diary, int character)
    {
        for (auto* tab : diary.m_ListOfTab)
            if (tab->GetCharacterIndex() == character)
                return tab;
        return nullptr;
    }
};

TEST_F(DiaryTest, ShowsJihosGalleryInDiaryOrderWithTheNewMarkUntilViewed)
{
    auto* diary = OpenDiary();
    ASSERT_TRUE(diary);
    EXPECT_EQ(diary->m_CharacterIndex, 2);
    ASSERT_EQ(diary->m_ListOfTab.size(), 4u); // the characters with a profile
    // Fatal, because the lines below index the list up to 2.
    ASSERT_EQ(diary->m_ListOfGallery.size(), 3u);
    EXPECT_EQ(diary->m_ListOfGallery[0]->m_GalleryData.ITEM_CODE, 404);
    EXPECT_EQ(diary->m_ListOfGallery[1]->m_GalleryData.ITEM_CODE, 405);
    EXPECT_EQ(diary->m_ListOfGallery[2]->m_GalleryData.ITEM_CODE, 406);
    game::UIGallerySlot* owned = diary->m_ListOfGallery[0];
    // The slot's sprite is the picture's name plus a suffix: _open for the owned 404, _close for
    // the locked 405. The viewer below loads the same name without a suffix.
    EXPECT_EQ(owned->m_SpriteOfIllust->SpriteName(), "cg_jiho_baking_open");
    EXPECT_EQ(diary->m_ListOfGallery[1]->m_SpriteOfIllust->SpriteName(), "cg_jiho_storm_close");
    EXPECT_TRUE(owned->m_SpriteOfNew->GetNode()->ActiveSelf());
    EXPECT_FALSE(diary->m_ListOfGallery[1]->m_SpriteOfNew->GetNode()->ActiveSelf());
    EXPECT_TRUE(Tab(*diary, 2)->m_RedDot->ActiveSelf());
    EXPECT_FALSE(Tab(*diary, 3)->m_RedDot->ActiveSelf());
    EXPECT_EQ(diary->m_LabelOfName->Text(), "Jiho");

    owned->OnTouch();
    EXPECT_FALSE(Data().IsNewIllust(404));
    EXPECT_FALSE(Data().HasNewIllust());
    // Looked up in the list again instead of through owned, so the check does not depend on the
    // slot outliving the refresh.
    EXPECT_FALSE(diary->m_ListOfGallery[0]->m_SpriteOfNew->GetNode()->ActiveSelf());
    EXPECT_FALSE(Tab(*diary, 2)->m_RedDot->ActiveSelf());
    auto* viewer = GM().GetObject<game::UIDiaryIllust>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->m_ReplayData.DIRECTION_INDEX, 20004);
    EXPECT_EQ(viewer->m_Texture->Path(), "Textures/Illust/cg_jiho_baking.png");
    EXPECT_FALSE(viewer->GetNode()->ActiveSelf()) << "shown only when the fade in front of it ends";
    // 60 steps of 1/30 s run two seconds of frames, enough for the fade to end and the viewer to
    // show.
    for (int i = 0; i < 60; ++i)
        Step(1.f / 30.f);
    EXPECT_TRUE(viewer->GetNode()->ActiveSelf());

    // A restart reads the record back: the mark stays cleared, the picture stays owned.
    Data().SetUserDataLocal();
    EXPECT_TRUE(Data().IsOwnIllust(404));
    EXPECT_FALSE(Data().IsNewIllust(404));
}

TEST_F(DiaryTest, TheNewMarkOfAGrantKeepsAcrossARestart)
{
    // The diary is never opened here, so nothing has viewed the picture and the mark must come
    // from the stored record alone.
    ClearEpisode(20009); // the date with Ian grants his rooftop picture
    Data().SetUserDataLocal();
    EXPECT_TRUE(Data().IsNewIllust(407));
    EXPECT_TRUE(game::meta::HasNewIllust(3));
    EXPECT_FALSE(game::meta::HasNewIllust(2));
}

TEST_F(DiaryTest, ALockedPictureShowsTheToastAndOpensNothing)
{
    auto* diary = OpenDiary();
    ASSERT_TRUE(diary);
    // Slot 1 holds item 405, which the episode cleared in OpenDiary does not grant.
    diary->m_ListOfGallery[1]->OnTouch();
    EXPECT_FALSE(GM().HasKey<game::UIDiaryIllust>());
    EXPECT_EQ(Toasts(), (std::vector<std::string> { "You haven't unlocked this illustration yet." }));
    EXPECT_EQ(m_Sounds.back(), "LOCKED");
}

TEST_F(DiaryTest, SwitchingTabsShowsTheOtherCharacter)
{
    auto* diary = OpenDiary();
    ASSERT_TRUE(diary);
    Tab(*diary, 4)->OnTouch();
    EXPECT_EQ(diary->m_CharacterIndex, 4);
    EXPECT_TRUE(Tab(*diary, 4)->IsActive());
    EXPECT_FALSE(Tab(*diary, 2)->IsActive());
    // Jiho's gallery also has three pictures, so the item code on the next line is what proves the
    // list changed.
    ASSERT_EQ(diary->m_ListOfGallery.size(), 3u);
    EXPECT_EQ(diary->m_ListOfGallery[0]->m_GalleryData.ITEM_CODE, 401);
    EXPECT_EQ(m_Sounds.back(), "GALLERY");
}

TEST_F(DiaryTest, AReplayGoesThroughTheStoryHookAndLeavesTheRecordAlone)
{
    auto* diary = OpenDiary();
    ASSERT_TRUE(diary);
    diary->m_ListOfGallery[0]->OnTouch();
    auto* viewer = GM().GetObject<game::UIDiaryIllust>();
    ASSERT_TRUE(viewer);
    std::string before = StoredRecord();
    std::vector<int32_t> replayed;
    Meta().m_EnterReplay = [&](int32_t index, std::function<void()> started) {
        replayed.push_back(index);
        started();
    };
    viewer->OnTouchReplay();
    EXPECT_EQ(replayed, (std::vector<int32_t> { 20004 }));
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_FALSE(viewer->GetNode()->ActiveSelf());
    EXPECT_FALSE(diary->GetNode()->ActiveSelf());
}

TEST_F(DiaryTest, ARoutesEndingShowsItsPictureNewAndReplaysItsScene)
{
    ClearEpisode(20006); // Jiho's ending starts a new play-through and grants his ending picture
    auto* diary = Open<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
    ASSERT_TRUE(diary);
    ASSERT_EQ(diary->m_ListOfGallery.size(), 3u);
    game::UIGallerySlot* ending = diary->m_ListOfGallery[2];
    ASSERT_EQ(ending->m_GalleryData.ITEM_CODE, 406);
    EXPECT_EQ(ending->m_SpriteOfIllust->SpriteName(), "cg_jiho_ending_open");
    EXPECT_TRUE(ending->m_SpriteOfNew->GetNode()->ActiveSelf());
    ending->OnTouch();
    auto* viewer = GM().GetObject<game::UIDiaryIllust>();
    ASSERT_TRUE(viewer);
    std::vector<int32_t> replayed;
    Meta().m_EnterReplay = [&](int32_t index, std::function<void()> started) {
        replayed.push_back(index);
        started();
    };
    viewer->OnTouchView();
    EXPECT_FALSE(viewer->m_RootOfGUI->ActiveSelf());
    viewer->OnEscapeEvent(); // the first back key brings the buttons back
    EXPECT_TRUE(viewer->m_RootOfGUI->ActiveSelf());
    viewer->OnTouchReplay();
    EXPECT_EQ(replayed, (std::vector<int32_t> { 20006 }));
    EXPECT_FALSE(Data().HasNewIllust());
}

TEST_F(DiaryTest, AGalleryRowNamingAMissingPictureShowsTheLockedFrame)
{
    auto* diary = OpenDiary();
    ASSERT_TRUE(diary);
    // A copy, so changing the name leaves the slot's own data alone until UpdateUI is given the
    // row. Item 404 is owned, so the picture looked for is cg_nowhere_open, the name expected in
    // the log.
    game::GalleryData row = diary->m_ListOfGallery[0]->m_GalleryData;
    row.REPLAY.IMAGE_NAME = "cg_nowhere";
    diary->m_ListOfGallery[0]->UpdateUI(row, 2, 0);
    EXPECT_EQ(diary->m_ListOfGallery[0]->m_SpriteOfIllust->SpriteName(), "locked_frame");
    EXPECT_TRUE(m_Log.Contains("cg_nowhere_open"));
}

}
