#include "tests/story_engine/illust_support.h"
#include <functional>
#include <vector>

namespace illusttest {
namespace {

using kEFFECT = game::VNIllustData::kEFFECT;
using Probe = std::function<float(game::UIBaseIllustSlot&, engine::Camera&)>;

float AlphaOf(game::UIBaseIllustSlot& s, engine::Camera&) { return s.m_Texture->Alpha(); }
// One channel stands for the brightness of the tint: 1 shows the picture as it is, 0 turns it
// black. This is separate from the alpha, which FadeInOut checks in a row of its own.
float RedOf(game::UIBaseIllustSlot& s, engine::Camera&) { return s.m_Texture->GetColor().r; }
float ScaleOf(game::UIBaseIllustSlot& s, engine::Camera&) { return s.CacheTransform()->LocalScale().x; }
float TurnOf(game::UIBaseIllustSlot& s, engine::Camera&) { return s.CacheTransform()->LocalEuler().z; }
float XOf(game::UIBaseIllustSlot& s, engine::Camera&) { return s.CacheTransform()->LocalPosition().x; }
// Tilt works on the camera and not on the picture, so the probes take both and these two ignore
// the slot.
float CameraSize(game::UIBaseIllustSlot&, engine::Camera& c) { return c.Size(); }
float CameraY(game::UIBaseIllustSlot&, engine::Camera& c) { return c.GetNode()->LocalPosition().y; }
/// Width and height of the clip rectangle; 0 when the panel does not clip.
float ClipW(game::UIBaseIllustSlot& s, engine::Camera&) { return s.m_Panel->Clipping() ? s.m_Panel->ClipRect().w : 0; }
// Returning 0 for a panel that does not clip lets a row expect 0 once the effect has removed its
// clipping.
float ClipH(game::UIBaseIllustSlot& s, engine::Camera&) { return s.m_Panel->Clipping() ? s.m_Panel->ClipRect().h : 0; }

// One row of the table. An effect that changes two things has two rows, such as TiltSize and
// TiltMove, because a row watches one number.
struct EffectCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* Name;
    kEFFECT Effect;
    float Duration;
    float Value;
    Probe What;
    /// (frames of 0.125 s after the call, value then).
    std::vector<std::pair<int, float>> During;
    // Kept apart from Finished because the two ways to end can differ: ZoomIn3Step plays out to 4
    // but is completed early at 3.
    float AtEnd;
    /// After one frame and a touch.
    float Finished;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.Name; }

// The pictures are 40 × 20; the game screen is 720 × 1280; d is 1 s (8 frames) unless noted.
const EffectCase kCases[] = {
    { "FadeOut", kEFFECT::FadeOut, 0, 0, AlphaOf, { { 0, 1 }, { 4, 0.5f } }, 0, 0 },
    { "FadeIn", kEFFECT::FadeIn, 0, 0, AlphaOf, { { 0, 0 }, { 2, 0.25f }, { 6, 0.75f } }, 1, 1 },
    { "FadeInOutColour", kEFFECT::FadeInOut, 1, 0, RedOf, { { 0, 0 }, { 2, 0.5f }, { 4, 1 }, { 6, 0.5f } }, 0, 0.25f },
    { "FadeInOutAlpha", kEFFECT::FadeInOut, 1, 0, AlphaOf, { { 2, 1 } }, 1, 0 },
    { "FadeOutIn", kEFFECT::FadeOutIn, 1, 0, RedOf, { { 2, 0.5f }, { 4, 0 }, { 6, 0.5f } }, 1, 1 },
    { "TiltSize", kEFFECT::Tilt, 1, 0, CameraSize, { { 0, 0.5f }, { 2, 0.5f }, { 6, 0.75f } }, 1, 1 },
    { "TiltMove", kEFFECT::Tilt, 1, 0, CameraY, { { 0, -320 }, { 2, 0 }, { 4, 320 }, { 6, 160 } }, 0, 0 },
    { "ZoomIn", kEFFECT::ZoomIn, 1, 0, ScaleOf, { { 4, 1.5f } }, 2, 2 },
    { "ZoomInValue", kEFFECT::ZoomIn, 1, 3, ScaleOf, { { 4, 2 } }, 3, 3 },
    { "ZoomOut", kEFFECT::ZoomOut, 1, 0, ScaleOf, { { 0, 2 }, { 4, 1.5f } }, 1, 1 },
    { "ZoomIn3Step", kEFFECT::ZoomIn3Step, 1, 0, ScaleOf, { { 4, 1.5f }, { 12, 2 }, { 20, 2.5f }, { 36, 3.5f } }, 4, 3 },
    { "ZoomIn3StepValue", kEFFECT::ZoomIn3Step, 1, 6, ScaleOf, { { 12, 2 } }, 4, 6 },
    { "ZoomOut3Step", kEFFECT::ZoomOut3Step, 1, 0, ScaleOf, { { 0, 4 }, { 4, 3.5f }, { 12, 3 }, { 36, 1.5f } }, 1, 1 },
    { "ExtremeZoomIn", kEFFECT::ExtremeZoomIn, 1, 0, ScaleOf, { { 4, 3 } }, 5, 5 },
    { "TurnOnWidth", kEFFECT::TurnOn, 2, 0, ClipW, { { 0, 1 }, { 4, 20.5f }, { 12, 40 } }, 0, 0 },
    { "TurnOnHeight", kEFFECT::TurnOn, 2, 0, ClipH, { { 4, 10 }, { 8, 4 }, { 12, 12 } }, 0, 0 },
    { "TurnOffHeight", kEFFECT::TurnOff, 2, 0, ClipH, { { 0, 20 }, { 4, 12 }, { 12, 10 } }, 0, 0 },
    { "TurnOffWidth", kEFFECT::TurnOff, 2, 0, ClipW, { { 4, 40 }, { 12, 20.5f } }, 0, 0 },
    { "TurnOffAlpha", kEFFECT::TurnOff, 2, 0, AlphaOf, { { 12, 1 } }, 0, 0 },
    { "RotateBottomToRight", kEFFECT::RotateBottomToRight, 1, 0, TurnOf, { { 0, -90 }, { 4, -45 } }, 0, 0 },
    // Placed at x = 100: the slides start half a screen (360) to the side.
    { "AppearLeft", kEFFECT::AppearLeft, 1, 0, XOf, { { 0, -260 }, { 4, -80 } }, 100, 100 },
    { "AppearRight", kEFFECT::AppearRight, 1, 0, XOf, { { 0, 460 }, { 4, 280 } }, 100, 100 },
    // A DURATION of −1 skips the timed changes: the starting state at once.
    { "FadeOutSkipped", kEFFECT::FadeOut, -1, 0, AlphaOf, {}, 1, 1 },
    { "TurnOffSkipped", kEFFECT::TurnOff, -1, 0, AlphaOf, {}, 0, 0 },
    { "ZoomIn3StepSkipped", kEFFECT::ZoomIn3Step, -1, 0, ScaleOf, { { 12, 1 } }, 1, 3 },
    { "OutsideTheEnumeration", kEFFECT(99), 1, 0, AlphaOf, {}, 1, 1 },
};

class IllustEffect : public IllustTest, public testing::WithParamInterface<EffectCase> {
protected:
    void ShowCase()
    {
        const auto& c = GetParam();
        // The picture stands at x = 100 in every row, so a slide has to come to rest at its own
        // place and not merely at 0.
        Show({ Illust("red", c.Effect, c.Duration, c.Value, 100, 0) });
        ASSERT_TRUE(Slot(0));
    }
};

TEST_P(IllustEffect, PlayedToTheEnd)
{
    const auto& c = GetParam();
    ShowCase();
    auto& slot = *Slot(0);
    // Counts on across the samples, so the frames in During are absolute and must ascend: samples
    // at 2, 4 and 6 run two frames each. A sample at 0 checks what the call itself has set.
    int frame = 0;
    for (auto [at, expected] : c.During) {
        for (; frame < at; ++frame)
            Step(kDt);
        EXPECT_NEAR(c.What(slot, *m_Camera), expected, 1e-3) << "after " << at << " frames";
        // Samples must lie before the effect's end. ZoomIn3StepSkipped is still in progress at
        // frame 12, with its scale at 1, so skipping the zooms does not end that effect at once.
        EXPECT_TRUE(slot.IsProgress()) << "after " << at << " frames";
        EXPECT_EQ(m_Ends, 0);
    }
    // RunToEnd waits for m_Ends to change. If an effect had already ended inside Show, it would
    // run its full limit of 400 frames, and the count would still have to be 1.
    RunToEnd();
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(slot.IsProgress());
    EXPECT_FALSE(m_Layer->EnableDirection());
    EXPECT_NEAR(c.What(slot, *m_Camera), c.AtEnd, 1e-3);
    for (int i = 0; i < 10; ++i)
        Step(kDt);
    EXPECT_EQ(m_Ends, 1) << "the end is reported once";
}

TEST_P(IllustEffect, FinishedEarlyByATouch)
{
    const auto& c = GetParam();
    ShowCase();
    auto& slot = *Slot(0);
    // One frame puts the effect under way before the touch. FadeInOutColour shows why this
    // matters: red rises by 0.25 a frame, and the touch leaves it at 0.25.
    Step(kDt);
    m_Layer->FinishDirection();
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(slot.IsProgress());
    EXPECT_NEAR(c.What(slot, *m_Camera), c.Finished, 1e-3);
    // 60 frames are more than the 48 of the three-step zoom, so an effect that was still running
    // would have changed the value by now.
    for (int i = 0; i < 60; ++i)
        Step(kDt);
    EXPECT_NEAR(c.What(slot, *m_Camera), c.Finished, 1e-3) << "the effect stopped at the touch";
    EXPECT_EQ(m_Ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Illust, IllustEffect, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.Name); });

// Measures the whole length, which the table does not: 3 × (8 + 8) = 48 frames, the last pause
// included.
TEST_F(IllustTest, ZoomIn3StepTakesItsPausesAndEndsAtFour)
{
    Show({ Illust("red", kEFFECT::ZoomIn3Step, 1) });
    // Three zooms of 1 s, each followed by a pause of 1 s.
    EXPECT_EQ(RunToEnd(), 48);
    EXPECT_FLOAT_EQ(Slot(0)->CacheTransform()->LocalScale().x, 4);
}

// The table reads only the camera's y; here all three coordinates must be exactly 0. After one
// frame the camera is still on its way up from −320, so the touch has to put it back.
TEST_F(IllustTest, TiltFinishedEarlyPutsTheCameraBackAtTheOrigin)
{
    Show({ Illust("red", kEFFECT::Tilt, 1) });
    Step(kDt);
    m_Layer->FinishDirection();
    auto p = m_Camera->GetNode()->LocalPosition();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
}

}
}
