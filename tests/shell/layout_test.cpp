// The layout components that adapt authored nodes to the screen fit (FixedPosition, FixedRatio,
// FixedOffset), the notch setting, and the lookups of UtilManager that need a scene.
#include "ShellTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "shell/FixedOffset.h"
#include "shell/FixedPosition.h"
#include "shell/FixedRatio.h"
#include "shell/NotchManager.h"
#include "shell/SpriteManager.h"
#include "shell/UtilManager.h"

using namespace shelltest;
using game::FixedOffset;
using game::FixedPosition;
using game::FixedRatio;
using game::UtilManager;
using Orientation = game::GameManager::kORIENTATION;

namespace {

class LayoutTest : public ShellTest {
protected:
    /// A node at (10, 20, 0) under the UI root with one T, its fields set by `set` before it wakes.
    template<class T> engine::Node* Place(const std::function<void(T&)>& set)
    {
        engine::Node* node = m_UIRoot->AddChild("Widget");
        // An inactive node keeps the new component from waking inside AddComponent. It would
        // otherwise start with default fields, before `set` has filled them.
        node->SetActive(false);
        node->SetLocalPosition({ 10, 20, 0 });
        set(*node->AddComponent<T>());
        // Waking happens here, so the position and the fields must be in place: FixedPosition
        // without a delay shifts the node during this call.
        node->SetActive(true);
        return node;
    }
};

TEST_F(LayoutTest, FixedPositionShiftsEdgeAnchoredNodesByFixPixelAndLeaves)
{
    struct Case {
        int W, H;
        Orientation Orient;
        FixedPosition::kTYPE Type;
        engine::Vec3 Expected;
    };
    using T = FixedPosition::kTYPE;
    // At 720 units of width, 1080x2400 is 1600 units high, a ratio of 1.25 that is capped at
    // 1.21875. That makes 1560 units, and half of the extra 280 is the FixPixel of 140. Top gives
    // 20 + 140 = 160 and HalfBottom 20 - 70 = -50. In landscape the sideways shift is 0.5 * 720 *
    // 0.21875 = 78.75.
    const Case cases[] = {
        { 1080, 2400, Orientation::Portrait, T::Top, { 10, 160, 0 } },        // FixPixel.y 140 at the cap
        { 1080, 2400, Orientation::Portrait, T::Bottom, { 10, -120, 0 } },
        { 1080, 2400, Orientation::Portrait, T::HalfTop, { 10, 90, 0 } },
        { 1080, 2400, Orientation::Portrait, T::HalfBottom, { 10, -50, 0 } },
        { 1080, 2400, Orientation::Portrait, T::Left, { 10, 20, 0 } },        // sideways types: portrait ignores
        { 720, 1280, Orientation::Portrait, T::Top, { 10, 20, 0 } },          // 9:16: FixPixel 0
        { 1080, 1920, Orientation::Portrait, T::Bottom, { 10, 20, 0 } },
        { 1200, 1600, Orientation::Portrait, T::Top, { 10, 20, 0 } },         // wider than 9:16: FixPixel stays 0
        { 1080, 2160, Orientation::Portrait, T::Top, { 10, 100, 0 } },        // 18:9: Ratio.y 1.125, FixPixel 80
        { 2400, 1080, Orientation::Landscape, T::Right, { 10 + 0.5f * 720 * (1.21875f - 1), 20, 0 } },
        { 2400, 1080, Orientation::Landscape, T::Left, { 10 - 0.5f * 720 * (1.21875f - 1), 20, 0 } },
        { 2400, 1080, Orientation::Landscape, T::Top, { 10, 20, 0 } },
    };
    for (const Case& c : cases) {
        // The fit comes before the node, since the component reads it on waking.
        FitScreen(c.W, c.H, c.Orient);
        engine::Node* node = Place<FixedPosition>([&](FixedPosition& f) { f.m_Type = c.Type; });
        EXPECT_NEAR(node->LocalPosition().x, c.Expected.x, 1e-3) << c.W << "x" << c.H << " " << engine::EnumName(c.Type);
        EXPECT_NEAR(node->LocalPosition().y, c.Expected.y, 1e-3) << c.W << "x" << c.H << " " << engine::EnumName(c.Type);
        // The shift was already checked without a frame; the component's removal is checked after
        // one.
        Step();
        EXPECT_EQ(node->GetComponent<FixedPosition>(), nullptr) << "the component leaves once applied";
    }
}

TEST_F(LayoutTest, FixedPositionWaitsForItsDelayOrForUpdatePosition)
{
    FitScreen(1080, 2400);
    engine::Node* delayed = Place<FixedPosition>([](FixedPosition& f) {
        f.m_Type = FixedPosition::kTYPE::Top;
        f.m_StartDelay = 0.5f;
    });
    // Two steps of 0.25 add up to exactly 0.5 in floating point, so the delay is met on the second
    // frame and not missed by a rounding error.
    Step(0.25f);
    EXPECT_EQ(delayed->LocalPosition().y, 20);
    Step(0.25f);
    EXPECT_EQ(delayed->LocalPosition().y, 160);

    engine::Node* manual = Place<FixedPosition>([](FixedPosition& f) { f.m_IsAutoStart = false; });
    Step(1);
    EXPECT_EQ(manual->LocalPosition().y, 20) << "no automatic start";
    // Works at once and takes the type from its argument; m_Type was left unset here. The result
    // is 20 - 140 = -120, and the component leaves in the next frame as after an automatic start.
    manual->GetComponent<FixedPosition>()->UpdatePosition(FixedPosition::kTYPE::Bottom);
    EXPECT_EQ(manual->LocalPosition().y, -120);
    Step();
    EXPECT_EQ(manual->GetComponent<FixedPosition>(), nullptr);
}

TEST_F(LayoutTest, FixedRatioScalesByTheTypeOfFit)
{
    using T = FixedRatio::kTYPE;
    struct Case {
        engine::Vec2 Ratio;
        T Type;
        engine::Vec2 Scale;
    };
    // The nodes start at scale 2, so the expected values are 2 times the factor. FitToTablet
    // depends on the ratio: with 1 and 1.21875 it scales the axes separately, but with 4/3 and 1
    // the width is the larger, and the height's factor 1 goes to both axes.
    const Case cases[] = {
        { { 1, 1.21875f }, T::FitToRatio, { 2, 2 * 1.21875f } },
        { { 1, 1.21875f }, T::FitToPortrait, { 2 * 1.21875f, 2 * 1.21875f } },
        { { 1, 1.21875f }, T::FitToHorizontal, { 2, 2 } },
        { { 1, 1.21875f }, T::FitToTablet, { 2, 2 * 1.21875f } },        // Rx ≤ Ry: the ratio itself
        { { 4.f / 3, 1 }, T::FitToTablet, { 2, 2 } },                    // a tablet: Ry on both
        { { 4.f / 3, 1 }, T::FitToRatio, { 2 * 4.f / 3, 2 } },
        { { 4.f / 3, 1 }, T::FitToHorizontal, { 2 * 4.f / 3, 2 * 4.f / 3 } },
    };
    for (const Case& c : cases) {
        // Sets the ratio directly, without a screen fit, so that a case can use exact factors.
        GM().SetRatio(c.Ratio);
        engine::Node* node = m_UIRoot->AddChild("Background");
        node->SetActive(false);
        node->SetLocalScale({ 2, 2, 3 });
        node->AddComponent<FixedRatio>()->m_Type = c.Type;
        node->SetActive(true);
        EXPECT_NEAR(node->LocalScale().x, c.Scale.x, 1e-4) << engine::EnumName(c.Type);
        EXPECT_NEAR(node->LocalScale().y, c.Scale.y, 1e-4) << engine::EnumName(c.Type);
        EXPECT_EQ(node->LocalScale().z, 3) << "depth scale is left alone";
    }
}

TEST_F(LayoutTest, FixedOffsetAppliesItsOffsetInProportionToTheExtraHeight)
{
    struct Case {
        int W, H;
        float MovedY;
    };
    // The share of the offset is FixPixel.y / 140. For 1080x2160 that is 80 / 140 of 40, about
    // 22.86, which puts the node at y 42.86. A 720x2000 screen has a ratio of 1.5625, is capped
    // like 1080x2400 and gets the full 40.
    const Case cases[] = {
        { 1080, 2400, 40 },    // FixPixel.y 140: the full offset
        { 720, 1280, 0 },      // the reference screen: none
        { 1080, 2160, 40 * 80.f / 140 },
        { 720, 2000, 40 },     // beyond the cap: still the full offset
    };
    for (const Case& c : cases) {
        FitScreen(c.W, c.H);
        engine::Node* node = Place<FixedOffset>([](FixedOffset& f) { f.m_Offset = { 30, 40 }; });
        Step();
        EXPECT_NEAR(node->LocalPosition().y, 20 + c.MovedY, 1e-3) << c.W << "x" << c.H;
        EXPECT_EQ(node->LocalPosition().x, 10) << "the layout never grows sideways in portrait";
    }

    FitScreen(1080, 2400);
    engine::Node* manual = Place<FixedOffset>([](FixedOffset& f) {
        f.m_Offset = { 0, 40 };
        f.m_IsAutomaticStart = false;
    });
    Step();
    EXPECT_EQ(manual->LocalPosition().y, 20);
    manual->GetComponent<FixedOffset>()->Apply();
    manual->GetComponent<FixedOffset>()->Apply();
    // From 20, two calls add 40 each. Apply keeps no record of having run, so a caller that wants
    // one shift must call it once.
    EXPECT_EQ(manual->LocalPosition().y, 100) << "each Apply moves it again";
    // Disposing switches the component off but leaves it on the node, unlike FixedPosition, which
    // is gone after it has been applied.
    manual->GetComponent<FixedOffset>()->DisposeObject();
    EXPECT_FALSE(manual->GetComponent<FixedOffset>()->Enabled());
}

TEST_F(LayoutTest, TheNotchIsOffUnlessSetAndThenKeepsWidgetsClearOfTheEdges)
{
    auto& notch = *game::NotchManager::Instance();
    EXPECT_FALSE(notch.IsNotchDevice());
    EXPECT_EQ(notch.ApplyNotchArea({ 1, 600, 0 }, game::NotchManager::kTYPE::Top), (engine::Vec3 { 1, 600, 0 }));
    notch.SetNotchDevice(true);
    // The notch moves a widget 57 units towards the middle: 600 becomes 543 at the top and -600
    // becomes -543 at the bottom, with x unchanged.
    EXPECT_EQ(notch.ApplyNotchArea({ 1, 600, 0 }, game::NotchManager::kTYPE::Top), (engine::Vec3 { 1, 543, 0 }));
    EXPECT_EQ(notch.ApplyNotchArea({ 1, -600, 0 }, game::NotchManager::kTYPE::Bottom), (engine::Vec3 { 1, -543, 0 }));
    notch.SetNotchDevice(false);
}

TEST_F(LayoutTest, FindObjectGivesTheTaggedComponentOrLogsTheMissingTag)
{
    engine::Node* camera = m_UIRoot->AddChild("Main");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    EXPECT_EQ(UtilManager::FindObject<engine::Camera>(game::kTAG::MainCamera), cam);

    EXPECT_EQ(UtilManager::FindObject<engine::Camera>("AudioSourceForBGM"), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "GameManager::SetUIRootTag - not found tag AudioSourceForBGM"));
    // The tag is found this time but the node lacks the component, which gives null as well, with
    // a log message of its own that names the tag and the class.
    EXPECT_EQ(UtilManager::FindObject<engine::Animation>(game::kTAG::MainCamera), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "UtilManager::FindObject - the node tagged MainCamera has no Animation"));
}

TEST_F(LayoutTest, ScreenToWorldPointOnATallPhoneGivesLayoutUnits)
{
    // FitScreen would not be enough here, because it creates neither a renderer nor a UI camera.
    UseScreen(1080, 2400);
    struct Case {
        engine::Vec2 Screen;
        engine::Vec2 UI;
    };
    // 720 units across 1080 pixels; 1600 units of height, centred, y up.
    const Case cases[] = {
        { { 540, 1200 }, { 0, 0 } },
        { { 0, 0 }, { -360, 800 } },
        { { 1080, 2400 }, { 360, -800 } },
        { { 270, 1800 }, { -180, -400 } },
    };
    // One pixel is 720 / 1080 = 2/3 of a unit, measured from the centre (540, 1200). For (270,
    // 1800) that gives x = -270 * 2/3 = -180 and y = -600 * 2/3 = -400, since screen y grows
    // downwards.
    for (const Case& c : cases) {
        std::optional<engine::Vec3> p = UtilManager::ScreenToWorldPoint(c.Screen);
        // Stops the test on an empty result, because reading through an empty optional is
        // undefined.
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.UI.x, 1e-2) << c.Screen.x << "," << c.Screen.y;
        EXPECT_NEAR(p->y, c.UI.y, 1e-2) << c.Screen.x << "," << c.Screen.y;
    }
}

TEST_F(LayoutTest, FixedToMaxSizeShrinksKeepingTheAspectAndSpriteSizesTruncateIt)
{
    EXPECT_EQ(UtilManager::FixedToMaxSize(100, 100, 80, 60), (engine::Vec2 { 80, 60 }));
    EXPECT_EQ(UtilManager::FixedToMaxSize(100, 100, 300, 150), (engine::Vec2 { 100, 50 }));
    EXPECT_NEAR(UtilManager::FixedToMaxSize(100, 100, 90, 301).x, 90 * 100.f / 301, 1e-4);
    // The same input gives a width of about 29.9, which is cut to 29 and not rounded to 30.
    EXPECT_EQ(game::SpriteManager::FitToMaxSize(100, 100, 90, 301), (engine::Vec2 { 29, 100 }));
}

TEST_F(LayoutTest, AnimationStatesByOneBasedIndexAndByName)
{
    auto* anim = m_UIRoot->AddChild("Anim")->AddComponent<engine::Animation>();
    // The order of adding sets the index: Idle becomes 1 and Jump 2.
    for (const char* name : { "Idle", "Jump" }) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->Name = name;
        anim->AddClip(clip);
    }
    EXPECT_EQ(UtilManager::GetAnimationState(anim, 1)->Name, "Idle");
    EXPECT_EQ(UtilManager::GetAnimationState(anim, 2)->Name, "Jump");
    // Indices start at 1, so 0 lies before the first clip and 3 behind the last. Both give null
    // and are not moved to the nearest clip, so a caller has to check before using the state.
    EXPECT_EQ(UtilManager::GetAnimationState(anim, 0), nullptr);
    EXPECT_EQ(UtilManager::GetAnimationState(anim, 3), nullptr);
    EXPECT_EQ(UtilManager::GetAnimationState(anim, "Jump")->Name, "Jump");
    EXPECT_EQ(UtilManager::GetAnimationState(anim, "Run"), nullptr);
    EXPECT_EQ(UtilManager::GetAnimationState(anim, ""), nullptr);
    EXPECT_EQ(UtilManager::GetAnimationState(nullptr, 1), nullptr);
}

}
