// Clips drive toasts, popups and story effects: values at chosen times and events firing once.
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Widget.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts the calls that clip events make. The clips below name its two methods in their "function"
// fields, and it sits on the same node as the Animation that plays them.
class EventReceiver : public Component {
    QUILL_CLASS(EventReceiver, Component)
    QUILL_METHODS(EndCallback, Halfway)
public:
    int m_Ends { 0 };
    int m_Halfways { 0 };
    void EndCallback() { ++m_Ends; }
    void Halfway() { ++m_Halfways; }
};
QUILL_REGISTER_COMPONENT(EventReceiver)

std::shared_ptr<const AnimationClip> Clip(const char* json)
{
    // FromJson gives its reason through error, so a mistake in a test's JSON shows up in the
    // failure text.
    std::string error;
    auto clip = AnimationClip::FromJson(*ParseJson(json), error);
    EXPECT_TRUE(clip) << error;
    return std::make_shared<const AnimationClip>(*clip);
}

// A two-node scene: the Animation and the receiver are on the root "Toast", the Widget on its
// child "Panel", which the curves reach by the path "Panel". The raw pointers refer into scene, so
// they are good only while the fixture lives.
struct AnimationTest : testing::Test {
    void SetUp() override
    {
        // Time is static, so without the reset it would carry over from an earlier test in the
        // same process.
        Time::Reset();
        root = scene.CreateRoot("Toast");
        panel = root->AddChild("Panel");
        widget = panel->AddComponent<Widget>();
        receiver = root->AddComponent<EventReceiver>();
        anim = root->AddComponent<Animation>();
    }
    // One frame of dt seconds. The time has to be advanced first, because the components read it
    // while the scene runs its frame.
    void Step(float dt)
    {
        Time::BeginFrame(dt);
        scene.Frame();
    }
    Scene scene;
    Node* root;
    Node* panel;
    Widget* widget;
    EventReceiver* receiver;
    Animation* anim;
};

// The alpha curve ends at 0.5 while the others run to 1.0, so later samples also show that a curve
// holds its last key.
const char* kShow = R"({"name": "Show", "wrap": "once", "curves": [
    {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
    {"path": "Panel", "property": "position", "keys": [[0, [0, -100, 0]], [1.0, [0, 0, 0]]]},
    {"path": "Panel", "property": "rotation.z", "keys": [[0, 0], [1.0, 90]]},
    {"path": "Panel", "property": "active", "keys": [[0, 1], [0.75, 0], [0.9, 1]]}],
  "events": [{"time": 0.5, "function": "Halfway"}, {"time": 1.0, "function": "EndCallback"}]})";

}

TEST_F(AnimationTest, ValuesAtChosenTimesAndEventsOnce)
{
    anim->AddClip(Clip(kShow));
    ASSERT_TRUE(anim->Play("Show"));
    Step(0); // the first frame starts the component
    struct Sample {
        float Time, Alpha, Y, RotZ;
        bool Active;
        int Halfways, Ends;
    };
    // Between keys values are linear: at 0.25 alpha is 0.25 / 0.5 = 0.5, y is -100 + 100 * 0.25 =
    // -75 and the angle 90 * 0.25 = 22.5. "active" steps instead: the 0 set at 0.75 holds until
    // 0.9, so the node is off at 0.8.
    Sample samples[] = {
        { 0.25f, 0.5f, -75, 22.5f, true, 0, 0 },
        { 0.5f, 1, -50, 45, true, 1, 0 },
        { 0.8f, 1, -20, 72, false, 1, 0 },
        { 1.0f, 1, 0, 90, true, 1, 1 },
        { 1.5f, 1, 0, 90, true, 1, 1 },
    };
    float t = 0;
    for (auto& s : samples) {
        // Sample times are absolute and a frame takes a difference, so the rows must stay in
        // ascending order. Landing exactly on 0.5 or 1.0 fires that event, and the following step
        // must not fire it again.
        Step(s.Time - t);
        t = s.Time;
        EXPECT_NEAR(widget->Alpha(), s.Alpha, 1e-4) << "t=" << s.Time;
        EXPECT_NEAR(panel->LocalPosition().y, s.Y, 1e-3) << "t=" << s.Time;
        EXPECT_NEAR(panel->LocalEuler().z, s.RotZ, 1e-3) << "t=" << s.Time;
        EXPECT_EQ(panel->ActiveSelf(), s.Active) << "t=" << s.Time;
        EXPECT_EQ(receiver->m_Halfways, s.Halfways) << "t=" << s.Time;
        EXPECT_EQ(receiver->m_Ends, s.Ends) << "t=" << s.Time;
    }
    EXPECT_FALSE(anim->IsPlaying()) << "a once clip stops at its end";
}

TEST_F(AnimationTest, LoopFiresEachPassAndOneLongFrameFiresEveryPassed)
{
    anim->AddClip(Clip(R"({"name": "Pulse", "wrap": "loop", "length": 1,
        "curves": [{"path": "Panel", "property": "scale.x", "keys": [[0, 1], [1, 2]]}],
        "events": [{"time": 0.5, "function": "Halfway"}]})"));
    anim->Play();
    Step(0);
    for (int i = 0; i < 10; ++i)
        Step(0.1f); // 1.0 s: one pass
    EXPECT_EQ(receiver->m_Halfways, 1);
    Step(0.3f);      // 1.3 s
    // Clip time wraps at length 1, so 1.3 s is 0.3 into the second pass and the scale is 1 + 0.3.
    EXPECT_NEAR(panel->LocalScale().x, 1.3f, 1e-3);
    // Speed multiplies the frame time: 0.25 * 10 moves the clip from 1.3 to 3.8 in one frame.
    // Three passed events on top of the earlier one make 4.
    anim->SetSpeed(10);
    Step(0.25f);     // +2.5 s of clip time: passes 1.5, 2.5, 3.5
    EXPECT_EQ(receiver->m_Halfways, 4);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimationTest, SampleAppliesWithoutPlayingAndEventAtZeroFiresOnStart)
{
    anim->AddClip(Clip(R"({"name": "A", "curves": [{"path": "Panel", "property": "color", "keys": [[0, [1, 0, 0]], [2, [0, 0, 1, 0]]]}],
        "events": [{"time": 0, "function": "EndCallback"}]})"));
    // Halfway between the keys at 0 and 2. The first colour has only three numbers, and the alpha
    // of 0.5 shows that its missing fourth counts as 1.
    anim->Sample("A", 1);
    EXPECT_NEAR(widget->GetColor().r, 0.5f, 1e-4);
    EXPECT_NEAR(widget->GetColor().a, 0.5f, 1e-4);
    EXPECT_FALSE(anim->IsPlaying());
    anim->Play("A");
    Step(0);
    Step(0.1f);
    // One call in all: Sample did not fire the event at 0, and the second step did not repeat it.
    EXPECT_EQ(receiver->m_Ends, 1);
}

TEST(AnimationClip, MalformedClipsAreRefusedWithAReason)
{
    struct Case {
        const char* Json;
        const char* Reason;
    };
    // The messages are compared whole, so rewording one in the parser means changing it here too.
    // Curves are counted from 0 in them.
    Case cases[] = {
        { "[]", "a clip is a JSON object" },
        { R"({"wrap": "bounce"})", "unknown wrap \"bounce\"" },
        { R"({"curves": [{"property": "size", "keys": []}]})", "curve 0: unknown property \"size\"" },
        { R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})", "curve 0 (position): a key is [time, value] with 3 numbers" },
        { R"({"curves": [{"keys": []}]})", "curve 0: needs \"property\" and \"keys\"" },
        { R"({"events": [{"time": 1}]})", "an event needs \"time\" and \"function\"" },
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(*ParseJson(c.Json), error)) << c.Json;
        EXPECT_EQ(error, c.Reason);
    }
}

TEST(AnimationClip, MissingClipFileIsLogged)
{
    LogCapture log;
    EXPECT_EQ(AnimationClip::Load("Animations/NoSuchClip.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animations/NoSuchClip.json"));
}
