// The looks of the first prologue on the demo content (EP_PRO_01 step 8 looks left down the street,
// step 9 right), played on a small and a tall phone screen: every frame of each look, drawn, shows
// the street in every column (no band of the black the camera clears to), the look ends a quarter of
// the picture to its side, and a picture of the middle and of the end of each look is kept under
// build/screenshots/ for a person to look at.
#include "tests/story/DemoEpisodeFixture.h"
#include "story/UIStoryLogo.h"
#include "story_engine/UIBaseBackground.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

struct PanScreen {
    int W, H;
};
void PrintTo(const PanScreen& s, std::ostream* os) { *os << s.W << "x" << s.H; }

class DemoLookPan : public demotest::DemoEpisodeTest, public testing::WithParamInterface<PanScreen> {
protected:
    DemoLookPan()
    {
        m_ScreenW = GetParam().W;
        m_ScreenH = GetParam().H;
    }

    /// The first column whose pixels between the option bar and the dialogue box are all black, or -1.
    static int FirstBlackColumn(SDL_Surface* frame)
    {
        for (int x = 0; x < frame->w; ++x) {
            bool black = true;
            for (int y = frame->h / 8; y < frame->h / 2 && black; y += 8) {
                const uint32_t p = storytest::PixelOf(frame, x, y);
                black = std::max({ (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF }) < 12;
            }
            if (black)
                return x;
        }
        return -1;
    }

    /// Draws the frame (kept as build/screenshots/`keepAs`.png when named); a failure naming the first
    /// black column.
    void CheckFrame(const std::string& where, const std::string& keepAs = "")
    {
        ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
        if (!keepAs.empty()) {
            auto folder = std::filesystem::path(QUILLORY_BUILD_DIR) / "screenshots";
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(m_Renderer->SaveScreenshot((folder / (keepAs + ".png")).string()));
        }
        SDL_Surface* frame = m_Renderer->ReadPixels();
        ASSERT_TRUE(frame);
        const int black = FirstBlackColumn(frame);
        SDL_FreeSurface(frame);
        EXPECT_EQ(black, -1) << where << ": a black column";
    }
};

TEST_P(DemoLookPan, EveryColumnShowsTheStreetThroughBothLooks)
{
    const game::DirectionData* episode = demotest::EpisodeRow("EP_PRO_01");
    ASSERT_TRUE(episode);
    SetUpReader(*episode);
    Enter(*episode);
    for (int i = 0; i < 200 && (GM().HasKey<game::UIStoryLogo>() || !Story().IsPlay()); ++i)
        Frames(1);
    ASSERT_TRUE(Story().IsPlay()) << "the episode did not start";
    auto* background = GM().GetObject<game::UIBaseBackground>();
    ASSERT_TRUE(background && background->m_Texture);
    const std::string size = fmt::format("{}x{}", GetParam().W, GetParam().H);

    struct Look {
        int Step;
        const char* Name;
        float Side;
    };
    // street_day is 1440 wide, twice the layout's 720: a look moves it a quarter, 360, either way.
    for (const Look& look : { Look { 8, "left", 360 }, Look { 9, "right", -360 } }) {
        SCOPED_TRACE(look.Name);
        Story().PlayFollowing(look.Step, nullptr, game::StoryManager::kSCRIPT_TYPE::Script);
        ASSERT_EQ(Story().GetCurrentIndex(), look.Step);
        ASSERT_EQ(background->Picture() ? background->Picture()->Name : "", "street_day");
        // The look lasts 1.5 s: 24 frames; a few more, while the line is still on screen.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const std::string name = fmt::format("pro01_look_{}_{}_{}", look.Name, frame == 12 ? "mid" : "end", size);
            CheckFrame(fmt::format("frame {} at x {}", frame, background->m_Texture->GetNode()->LocalPosition().x),
                frame == 12 || frame == 29 ? name : "");
        }
        EXPECT_NEAR(background->m_Texture->GetNode()->LocalPosition().x, look.Side, 0.01f) << "where the look ends";
    }
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, DemoLookPan, testing::Values(PanScreen { 720, 1280 }, PanScreen { 1080, 2400 }),
    [](const auto& info) { return fmt::format("{}x{}", info.param.W, info.param.H); });

}
