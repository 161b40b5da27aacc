// The screen-effect layer through its real template: each overlay effect with a fixed frame step,
// played out and completed early, the flash clip, the camera shake, a drawn overlay, and bad input.
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "story_engine/UIBaseScreenEffect.h"
#include "story_engine/VNTools.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include <gtest/gtest.h>

using namespace storytest;
using game::VNScreenData;
using E = VNScreenData::kEFFECT;

namespace {

// Opaque, with a different value in each colour channel, so swapped channels would show in the
// sampled pixels.
constexpr uint32_t kOverlay = 0xFF40C080;
// Opens the real layer with one overlay picture and hides it, so each test starts from a layer
// that shows nothing.
class ScreenEffectTest : public StoryLayerTest {
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        // Large enough to cover the points sampled later, from (100, 100) to (600, 1200).
        WritePng(m_Temp, "Textures/ScreenEffect/rain.png", MakeSurface(720, 1280, kOverlay));
        GM().Push<game::UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
        m_Layer = GM().GetObject<game::UIBaseScreenEffect>();
        ASSERT_NE(m_Layer, nullptr);
        m_Layer->Hide();
    }
    // Plays one step. The layer is not hidden in between, so a second call also shows what the
    // layer does with the state left by the first.
    void Play(E effect, float duration = 0, float value = 0, std::string image = "rain")
    {
        VNScreenData d;
        d.IMAGE_NAME = std::move(image);
        d.EFFECT = effect;
        d.DURATION = duration;
        d.VALUE = value;
        m_Layer->UpdateUI(d);
    }
    engine::Texture& Overlay() { return *m_Layer->m_Texture; }

    game::UIBaseScreenEffect* m_Layer { nullptr };
};

// Names the one property of the overlay that a row follows; Read turns it into a number.
enum class Watched { Alpha, Scale, Enabled };

struct EffectCase {
    const char* name;
    E effect;
    float duration, value;
    Watched watched;
    float start;
    // Has to be smaller than totalFrames when that is not 0, because the play-out test runs
    // totalFrames − midFrames − 1 frames after this sample.
    int midFrames;
    float mid;
    // 0 means that the effect is over when the call returns; midFrames is then 0 as well.
    int totalFrames;   // frames while directing
    float end;         // played out
    float finished;    // completed early (after one frame)
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

float Read(engine::Texture& t, Watched w)
{
    switch (w) {
    case Watched::Alpha: return t.Alpha();
    case Watched::Scale: return t.GetNode()->LocalScale().x;
    // A flag becomes 1 or 0, so that all rows can be compared as floats.
    case Watched::Enabled: return t.Enabled() ? 1.f : 0.f;
    }
    return 0;
}

class ScreenEffects : public ScreenEffectTest, public testing::WithParamInterface<EffectCase> { };

}

TEST_P(ScreenEffects, PlayedToTheEnd)
{
    const auto& c = GetParam();
    Play(c.effect, c.duration, c.value);
    // Read before a frame has run: the effect must set its starting value in the call itself.
    EXPECT_FLOAT_EQ(Read(Overlay(), c.watched), c.start);
    Frames(c.midFrames);
    EXPECT_FLOAT_EQ(Read(Overlay(), c.watched), c.mid);
    if (c.totalFrames > 0) {
        // Stops one frame short of the end, so the length is checked exactly. For FadeOut this is
        // 4 + 3 frames, still directing, and the eighth ends it.
        Frames(c.totalFrames - c.midFrames - 1);
        EXPECT_TRUE(m_Layer->IsEnableDirection()) << "one frame before the end";
        Frames(1);
    }
    EXPECT_FALSE(m_Layer->IsEnableDirection());
    EXPECT_FLOAT_EQ(Read(Overlay(), c.watched), c.end);
}

TEST_P(ScreenEffects, CompletedEarlyByATouch)
{
    const auto& c = GetParam();
    Play(c.effect, c.duration, c.value);
    Frames(1);
    // For rows that ended in the call, this touch comes after the end and must leave the value
    // alone.
    m_Layer->FinishDirection();
    EXPECT_FALSE(m_Layer->IsEnableDirection());
    EXPECT_FLOAT_EQ(Read(Overlay(), c.watched), c.finished);
    // Runs past the effect's natural length; one that had not been stopped would overwrite the
    // finished value.
    Frames(c.totalFrames + 2);
    EXPECT_FLOAT_EQ(Read(Overlay(), c.watched), c.finished) << "the stopped effect does not go on";
}

// The columns follow the order of EffectCase. In BounceValue, 2 s and VALUE 3 mean one second up
// from 1 to 3 and one second back, so the scale is 2 after 4 frames and the bounce is over after
// 16.
INSTANTIATE_TEST_SUITE_P(Table, ScreenEffects,
    testing::Values(EffectCase { "FadeOut", E::FadeOut, 0, 0, Watched::Alpha, 1, 4, 0.5f, 8, 0, 0 },
        EffectCase { "FadeIn", E::FadeIn, 0, 0, Watched::Alpha, 0, 4, 0.5f, 8, 1, 1 },
        // The overlay comes and goes, and ends transparent.
        EffectCase { "FadeInOut", E::FadeInOut, 0, 0, Watched::Alpha, 0, 4, 1, 8, 0, 0 },
        // Two seconds: gone after one, back after two.
        EffectCase { "FadeOutInTwoSeconds", E::FadeOutIn, 2, 0, Watched::Alpha, 1, 8, 0, 16, 1, 1 },
        // VALUE 0 and DURATION 0: up to 1.5 in half a second, back in half a second.
        EffectCase { "BounceDefault", E::Bounce, 0, 0, Watched::Scale, 1, 4, 1.5f, 8, 1, 1 },
        EffectCase { "BounceValue", E::Bounce, 2, 3, Watched::Scale, 1, 4, 2, 16, 1, 1 },
        // 0.125 s frames against a 0.05 s interval: one toggle per frame; played out it drops the picture.
        EffectCase { "Flicker", E::Flicker, 0, 0, Watched::Enabled, 1, 1, 0, 8, 0, 0 },
        EffectCase { "FadeOutLimitedEndsAtOnce", E::FadeOut, -1, 0, Watched::Alpha, 0, 0, 0, 0, 0, 0 },
        EffectCase { "BounceLimitedEndsAtOnce", E::Bounce, -1, 0, Watched::Scale, 1, 0, 1, 0, 1, 1 },
        EffectCase { "NoneShowsTheOverlay", E::None, 0, 0, Watched::Enabled, 1, 0, 1, 0, 1, 1 },
        EffectCase { "OutsideTheEnumerationDoesNothing", E(40), 0, 0, Watched::Enabled, 1, 0, 1, 0, 1, 1 }),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenEffectTest, FadeInOutLimitedLeavesTheAlphaAsItWas)
{
    // A value that is neither end of the fade, so setting the alpha to 0 or to 1 would be noticed.
    // FadeOut with −1 does set it to 0, as the table shows.
    Overlay().SetAlpha(0.25f);
    Play(E::FadeInOut, -1);
    EXPECT_FALSE(m_Layer->IsEnableDirection());
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 0.25f);
}

TEST_F(ScreenEffectTest, FlickerUntilTheTouchLeavesTheOverlayHidden)
{
    Play(E::Flicker, -1);
    // 200 frames are 25 s, while the same effect with DURATION 0 is over after 8 frames.
    Frames(200);
    EXPECT_TRUE(m_Layer->IsEnableDirection()) << "a limited flicker runs until completed";
    // The overlay toggles with each frame. It has to be visible at the touch, or finding it hidden
    // afterwards would prove nothing.
    if (!Overlay().Enabled())
        Frames(1);
    m_Layer->FinishDirection();
    EXPECT_FALSE(Overlay().Enabled());
    EXPECT_EQ(Overlay().Path(), "Textures/ScreenEffect/rain.png") << "completed early the picture is kept";
    // A flicker that was still running would switch the overlay on again within these frames.
    Frames(4);
    EXPECT_FALSE(Overlay().Enabled());
}

TEST_F(ScreenEffectTest, ShakingMovesTheStoryCameraUntilTheTouch)
{
    Play(E::Shaking, -1);
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        auto p = m_Camera->LocalPosition();
        EXPECT_LE(std::abs(p.x), 5.f);
        EXPECT_LE(std::abs(p.y), 5.f);
        EXPECT_EQ(p.z, 0.f);
        // Collected over the whole loop, since a single frame may happen to leave the camera at
        // the origin.
        moved = moved || p.x != 0 || p.y != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(m_Layer->IsEnableDirection());
    m_Layer->FinishDirection();
    // The camera belongs to the whole story scene, so an offset left behind would shift everything
    // shown afterwards.
    EXPECT_EQ(m_Camera->LocalPosition(), (engine::Vec3 {}));
}

TEST_F(ScreenEffectTest, ShakingForItsDurationEndsAtRest)
{
    Play(E::Shaking, 1);   // what auto-play makes of -1
    // Seven frames are 0.875 s, one short of the full second; the eighth ends the shake.
    Frames(7);
    EXPECT_TRUE(m_Layer->IsEnableDirection());
    Frames(1);
    EXPECT_FALSE(m_Layer->IsEnableDirection());
    EXPECT_EQ(m_Camera->LocalPosition(), (engine::Vec3 {}));
}

TEST_F(ScreenEffectTest, ShakingWithoutTheCameraIsLoggedAndDoesNotHoldTheStep)
{
    // The layer finds the camera by its tag, so changing the tag is enough to make it missing.
    // With −1 the shake would otherwise wait for a touch.
    m_Camera->SetTag("Untagged");
    Play(E::Shaking, -1);
    EXPECT_FALSE(m_Layer->IsEnableDirection());
    EXPECT_TRUE(m_Log.Contains("MainCamera"));
}

TEST_F(ScreenEffectTest, FlashPlaysTheClipAndCompletesAtItsEnd)
{
    Play(E::FlashOut);
    auto* flash = m_Layer->GetNode()->Find("Flash");
    ASSERT_NE(flash, nullptr);
    Frames(1);
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_TRUE(m_Layer->IsEnableDirection());
    // Seven frames in all make 0.875 s, well past the clip's 0.6 s; the first one falls inside it.
    Frames(6);
    EXPECT_FALSE(m_Layer->IsEnableDirection()) << "the 0.6 s clip is over";
    EXPECT_FALSE(flash->ActiveSelf());

    Play(E::FlashOut);
    Frames(1);
    m_Layer->FinishDirection();
    // Merely stopping the clip after one frame would leave the flash visible; only its last state
    // hides it.
    EXPECT_FALSE(flash->ActiveSelf()) << "completed: the clip is moved to its end";
    EXPECT_FALSE(m_Layer->m_Animation->IsPlaying());
}

TEST_F(ScreenEffectTest, FlashWithoutAnimationEndsAtOnce)
{
    // With no clip to wait for, the effect must not keep the step directing.
    m_Layer->m_IsUseAnimation = false;
    Play(E::FlashOut);
    EXPECT_FALSE(m_Layer->IsEnableDirection());
}

TEST_F(ScreenEffectTest, OverlayOfANoneStepStaysUntilAStepWithoutScreenEffect)
{
    Play(E::None);
    EXPECT_TRUE(m_Layer->GetNode()->ActiveSelf());
    EXPECT_EQ(SampleScreen(*m_Renderer, *m_Scene, 100, 100), kOverlay);
    EXPECT_EQ(SampleScreen(*m_Renderer, *m_Scene, 600, 1200), kOverlay);
    // The second step takes the overlay away: the layer hides, forgets its picture, and the same
    // pixel reads opaque black.
    Play(E::None, 0, 0, "");
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
    EXPECT_EQ(Overlay().Path(), "");
    EXPECT_EQ(SampleScreen(*m_Renderer, *m_Scene, 100, 100), 0xFF000000u);
}

TEST_F(ScreenEffectTest, ScreenshotMidFadeShowsTheOverlayHalfThrough)
{
    Play(E::FadeIn);
    // Four of the eight frames give an alpha of 0.5 over black, so green 192 becomes about 96 and
    // red 64 about 32.
    Frames(4);
    uint32_t p = SampleScreen(*m_Renderer, *m_Scene, 360, 640);
    // Allows a rounding error of 3. Both sides add instead of subtracting, because an unsigned
    // difference would wrap around below zero.
    auto near = [](uint32_t v, uint32_t want) { return v + 3 >= want && v <= want + 3; };
    EXPECT_TRUE(near((p >> 8) & 0xFF, 0xC0 / 2)) << std::hex << p;
    EXPECT_TRUE(near((p >> 16) & 0xFF, 0x40 / 2)) << std::hex << p;
}

TEST_F(ScreenEffectTest, MissingOverlayIsLoggedAndTheEffectStillRuns)
{
    Play(E::FadeIn, 0, 0, "nowhere");
    EXPECT_TRUE(m_Log.Contains("Textures/ScreenEffect/nowhere.png"));
    EXPECT_FALSE(Overlay().Enabled());
    EXPECT_TRUE(m_Layer->IsEnableDirection());
    // The fade keeps its usual 8 frames with the overlay switched off, so a missing picture does
    // not change the timing of the step.
    Frames(8);
    EXPECT_FALSE(m_Layer->IsEnableDirection());
}
