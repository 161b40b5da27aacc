// Pictures of chosen steps of every demo episode at 720 × 1280, compared with the reference pictures
// kept in tests/reference/story/. Each episode is entered as the game enters it (packed bundles, the
// game's screens); the step is reached as a writer's preview reaches it (PlayFollowing rebuilds the
// scene from the steps before), its typing and effects completed, then a fixed number of frames of
// the fixed frame time with a fixed seed, so blinking, particles and timers are where they were when
// the reference was taken.
//
// Tolerance: a pixel matches when no channel differs by more than 8, a picture when 99.5 % of its
// pixels match. The pictures come from the same software renderer, so a run on this machine repeats
// them exactly; the margin is for another build of the text and image libraries, whose anti-aliased
// glyph edges and bilinear filtering may move a few levels or a pixel. A widget that is missing,
// misplaced or of another colour changes far more: the smallest one checked here, a name plate, is
// about 15 000 pixels, 1.6 % of the picture.
#include "tests/story/DemoEpisodeFixture.h"
#include "support/ReferencePicture.h"
#include "story/UIStoryLogo.h"

namespace {

struct Shot {
    const char* Name;
    const char* File;
    int Step;
};
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.Name; }

const Shot kShots[] = {
    { "pro01_dasom_in_the_rain", "EP_PRO_01", 4 },
    { "pro01_moru_raised_box", "EP_PRO_01", 12 },
    { "pro01_choice_with_advert", "EP_PRO_01", 18 },
    { "pro02_rooftop_paid_choice", "EP_PRO_02", 25 },
    { "pro03_festival_timed_choice", "EP_PRO_03", 5 },
    { "jiho01_dasom_heart_mark", "EP_JIHO_01", 16 },
    { "jiho01_baking_with_insert", "EP_JIHO_01", 26 },
    { "jiho02_seaside", "EP_JIHO_02", 7 },
    { "jihoend_sweat_mark", "EP_JIHO_END", 9 },
    { "jihoend_paid_choice", "EP_JIHO_END", 10 },
    { "giftjiho_choice", "EP_GIFT_JIHO", 7 },
    { "ian01_library_key", "EP_IAN_01", 17 },
    { "ian02_station_snow", "EP_IAN_02", 28 },
    { "ianend_campus_ian", "EP_IAN_END", 5 },
    { "specialian_rooftop_choice", "EP_SPECIAL_IAN", 5 },
};

class DemoScreenshots : public demotest::DemoEpisodeTest, public testing::WithParamInterface<Shot> { };

TEST_P(DemoScreenshots, MatchTheirReferences)
{
    const Shot& shot = GetParam();
    const game::DirectionData* episode = demotest::EpisodeRow(shot.File);
    ASSERT_TRUE(episode) << shot.File;
    SetUpReader(*episode);
    Enter(*episode);
    for (int i = 0; i < 200 && (GM().HasKey<game::UIStoryLogo>() || !Story().IsPlay()); ++i)
        Frames(1);
    ASSERT_TRUE(Story().IsPlay()) << "the episode did not start";
    Story().PlayFollowing(shot.Step, nullptr, game::StoryManager::kSCRIPT_TYPE::Script);
    Frames(2);
    Story().StoryFinishDirection();
    Frames(8);
    ASSERT_EQ(Story().GetCurrentIndex(), shot.Step);

    ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
    SDL_Surface* picture = m_Renderer->ReadPixels();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(testsupport::MatchesReference(picture, "story", shot.Name));
    SDL_FreeSurface(picture);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoScreenshots, testing::ValuesIn(kShots), [](const auto& info) { return std::string(info.param.Name); });

}
