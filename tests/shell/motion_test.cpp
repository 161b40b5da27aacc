// The components that animate the interface: UITweenAlpha, the UIFade layer and ButtonMotion, stepped
// with a fixed frame time.
#include "data/Constants.h"
#include "ShellTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIEventSystem.h"
#include "shell/ButtonMotion.h"
#include "shell/UIFade.h"
#include "shell/UITweenAlpha.h"

using namespace shelltest;
using game::UITweenAlpha;

namespace {

// Steps the tween, the fade and the button motion frame by frame and compares alpha or position
// with values worked out by hand. Progress adds up from one Step to the next, so each check holds
// only at its place in the sequence. Tween() builds a fresh widget with a configured tween and
// points m_Widget at it, replacing the one before. FadeTest loads the game's own fade template,
// while the button test sends real pointer input through the UI camera.
class MotionTest : public ShellTest {
protected:
    /// A widget under the UI root with a tween set by `set` before it wakes.
    UITweenAlpha* Tween(const std::function<void(UITweenAlpha&)>& set)
    {
        engine::Node* node = m_UIRoot->AddChild("Faded");
        // The node stays inactive while its components are added and set, so the tween wakes with
        // its final settings.
        node->SetActive(false);
        m_Widget = node->AddComponent<engine::Texture>();
        auto* tween = node->AddComponent<UITweenAlpha>();
        set(*tween);
        node->SetActive(true);
        return tween;
    }
    engine::Texture* m_Widget { nullptr };
};

TEST_F(MotionTest, TweenAlphaOnceReachesHalfwayAtHalfTimeAndStopsAtTheEnd)
{
    // Only the duration is set; the range 0 to 1 comes from the defaults. Ten frames of 0.1 s are
    // 1 s of 2, hence alpha 0.5.
    auto* tween = Tween([](UITweenAlpha& t) { t.SetDuring(2); });
    for (int i = 0; i < 10; ++i)
        Step(0.1f);
    EXPECT_NEAR(m_Widget->Alpha(), 0.5f, 1e-4);
    EXPECT_TRUE(tween->Enabled());
    for (int i = 0; i < 10; ++i)
        Step(0.1f);
    EXPECT_NEAR(m_Widget->Alpha(), 1, 1e-4);
    // Twenty float additions of 0.1 need not reach exactly 2, so one more frame makes sure the
    // pass has ended.
    Step(0.1f);
    EXPECT_FALSE(tween->Enabled()) << "a single pass disables itself";
    EXPECT_NEAR(m_Widget->Alpha(), 1, 1e-4);
}

TEST_F(MotionTest, TweenAlphaWaitsForItsStartDelayLoopsAndPingPongs)
{
    auto* delayed = Tween([](UITweenAlpha& t) {
        t.SetFrom(1);
        t.SetTo(0);
        t.SetDuring(1);
        t.SetStartDelay(0.5f);
    });
    // 0.7 is neither From nor To, so a write made during the delay would show.
    m_Widget->SetAlpha(0.7f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_NEAR(m_Widget->Alpha(), 0.7f, 1e-4) << "nothing until the delay is over";
    // Two frames use up the 0.5 s delay. The third shows From without progress, and the fourth
    // gives 1 - 0.25 = 0.75.
    Step(0.25f);
    EXPECT_TRUE(!delayed->m_IsEndStartDelay);
    EXPECT_NEAR(m_Widget->Alpha(), 1, 1e-4) << "the first pass begins at From";
    Step(0.25f);
    EXPECT_NEAR(m_Widget->Alpha(), 0.75f, 1e-4);

    auto* pingPong = Tween([](UITweenAlpha& t) {
        t.m_Type = UITweenAlpha::kTYPE::PingPong;
        t.SetDuring(1);
    });
    engine::Texture* widget = m_Widget;
    // Frames of 0.25 s on passes of 1 s.
    const float expected[] = { 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f };
    // Turning costs no frame: 1 and 0 are each shown once, and the next frame is already 0.25 on
    // the way back.
    for (float alpha : expected) {
        Step(0.25f);
        EXPECT_NEAR(widget->Alpha(), alpha, 1e-4);
    }
    EXPECT_TRUE(pingPong->Enabled());

    auto* loop = Tween([](UITweenAlpha& t) {
        t.m_Type = UITweenAlpha::kTYPE::Loop;
        t.SetDuring(1);
    });
    widget = m_Widget;
    // The end value 1 gets its own frame, then the new pass shows 0.25 at once; its start value 0
    // is skipped.
    const float looped[] = { 0.25f, 0.5f, 0.75f, 1, 0.25f };
    for (float alpha : looped) {
        Step(0.25f);
        EXPECT_NEAR(widget->Alpha(), alpha, 1e-4);
    }
    loop->ResetToPlay();
    EXPECT_EQ(loop->m_PlayTime, 0);
    EXPECT_FALSE(loop->m_IsReverse);
}

class FadeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseGameResources();
    }
};

TEST_F(FadeTest, TheFadeTemplateDarkensOverItsTimeThenClosesItselfAndRunsTheCallbackOnce)
{
    struct Case {
        float Duration;
        int FramesToFull;   // at 0.1 s a frame
    };
    for (const Case c : { Case { 1.5f, 15 }, Case { 0.5f, 5 } }) {
        int closed = 0;
        auto* fade = GM().Push<game::UIFade>(game::Constants::kPREFAB_UI_COMMON_FADE, [&] { ++closed; });
        ASSERT_TRUE(fade);
        fade->SetFadeDuration(c.Duration);
        engine::Ref<engine::Widget> bg = fade->m_SpriteBG;
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->Alpha(), 0) << "starts clear";
        EXPECT_EQ(bg->GetColor().r, 0) << "to black";
        EXPECT_GT(fade->Depth, 0) << "above the screens";
        // Stops one frame short of full: with 1.5 s the last alpha checked is 14 * 0.1 / 1.5,
        // about 0.93, with the layer still open.
        for (int i = 1; i < c.FramesToFull; ++i) {
            Step(0.1f);
            EXPECT_NEAR(bg->Alpha(), i * 0.1f / c.Duration, 1e-4);
        }
        EXPECT_TRUE(GM().HasKey<game::UIFade>());
        EXPECT_EQ(closed, 0);
        Step(0.1f);
        EXPECT_FALSE(GM().HasKey<game::UIFade>()) << "closes itself once fully dark";
        EXPECT_EQ(closed, 1);
        Step(0.1f);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(ShellTest, ButtonMotionGivesUnderTheFingerAndComesBack)
{
    UseScreen(720, 1280);
    // The camera is dereferenced at once, so UseScreen has to come first.
    m_UIRoot->GetComponentInChildren<engine::Camera>()->GetNode()->AddComponent<engine::UIEventSystem>();
    engine::Node* button = m_UIRoot->AddChild("Button");
    button->SetLocalPosition({ 0, 0, 0 });
    button->AddComponent<engine::BoxCollider>()->SetSize({ 200, 100 });
    auto* motion = button->AddComponent<game::ButtonMotion>();
    // At 0.1 s a frame each motion takes two frames, one to halfway and one to the end.
    motion->m_Duration = 0.2f;

    // The press moves the button in the frame it lands.
    Step(0.1f, [] { engine::Input::FeedPointerDown({ 360, 640 }); });
    EXPECT_TRUE(motion->IsMoving());
    EXPECT_NEAR(button->LocalPosition().x, 1, 1e-4) << "halfway along the linear curve";
    EXPECT_NEAR(button->LocalPosition().y, -1, 1e-4);
    Step(0.1f);
    EXPECT_EQ(button->LocalPosition(), (engine::Vec3 { 2, -2, 0 })) << "ends exactly at the pressed offset";

    Step(0.1f, [] { engine::Input::FeedPointerUp({ 360, 640 }); });
    EXPECT_NEAR(button->LocalPosition().x, 1, 1e-4);
    Step(0.1f);
    EXPECT_EQ(button->LocalPosition(), (engine::Vec3 { 0, 0, 0 })) << "released: back at rest";

    // An eased curve is followed and clamped to 0 … 1.
    motion->m_AnimCurveOfMotion = { { 0, 0 }, { 0.5f, 1.4f }, { 1, 1 } };
    // 0.25 lies halfway between the keys at 0 and 0.5, so the result is 1.4 / 2 = 0.7. At 0.5 the
    // key's 1.4 is cut to 1, and a time past the last key gives the last value.
    EXPECT_EQ(motion->Evaluate(0.25f), 0.7f);
    EXPECT_EQ(motion->Evaluate(0.5f), 1);
    EXPECT_EQ(motion->Evaluate(2), 1);
}

}
