// Routines: waits in frames, scaled and real seconds, sub-routines, and stopping with their owner.
#include "engine/scene/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Its routines append to Log as they go, so the last entry tells how far a routine has come and a
// growing Log tells that it still runs.
struct Owner : Component {
    std::vector<std::string> Log;

    Task Child()
    {
        Log.push_back("child start");
        co_await NextFrame {};
        Log.push_back("child end");
    }
    Task Sequence()
    {
        Log.push_back("begin");
        co_await NextFrame {};
        Log.push_back("frame");
        // The child runs to its own first wait at once, and this routine continues in the same
        // frame in which the child ends.
        co_await Child();
        Log.push_back("after child");
        co_await Seconds { 0.5f };
        Log.push_back("half second");
        co_await RealSeconds { 1.f };
        Log.push_back("real second");
    }
    Task Forever()
    {
        for (;;) {
            Log.push_back("tick");
            co_await NextFrame {};
        }
    }
};

struct TaskTest : testing::Test {
    // Time is shared by the whole process, so a time scale left by one test would reach the next.
    void SetUp() override { Time::Reset(); }
    void Step(float dt = 0.1f)
    {
        // The clock moves first, so that waits checked during the scene's frame see the new time.
        Time::BeginFrame(dt);
        scene.Frame();
    }
    Scene scene;
};

}

TEST_F(TaskTest, WaitsForFramesSubroutinesAndSeconds)
{
    auto* o = scene.CreateRoot("n")->AddComponent<Owner>();
    TaskHandle h = o->StartTask(o->Sequence());
    EXPECT_EQ(o->Log, (std::vector<std::string> { "begin" })) << "a task runs to its first wait at once";
    Step();
    // One step logs both "frame" and "child start"; the next logs "child end" and "after child",
    // and the half-second wait begins there.
    EXPECT_EQ(o->Log.back(), "child start");
    Step();
    EXPECT_EQ(o->Log.back(), "after child");
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(o->Log.back(), "after child") << "0.4 s of 0.5 s";
    Step();
    EXPECT_EQ(o->Log.back(), "half second");
    EXPECT_TRUE(o->IsTaskRunning(h));
    // Ten steps of 0.1 s make up the one real second, after which the routine ends and its handle
    // no longer counts as running.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(o->Log.back(), "real second");
    EXPECT_FALSE(o->IsTaskRunning(h));
}

TEST_F(TaskTest, ScaledWaitIgnoresRealTimeWhenPaused)
{
    auto* o = scene.CreateRoot("n")->AddComponent<Owner>();
    Time::SetTimeScale(0);
    // The owner is passed as a parameter, which the coroutine keeps. A capture would live in the
    // lambda object, which is gone once this statement ends, while the routine is still waiting.
    o->StartTask([](Owner* self) -> Task {
        co_await Seconds { 0.2f };
        self->Log.push_back("scaled");
    }(o));
    o->StartTask([](Owner* self) -> Task {
        co_await RealSeconds { 0.2f };
        self->Log.push_back("real");
    }(o));
    // Five steps give 0.5 s of real time but 0 s of scaled time, so only the real wait of 0.2 s is
    // over.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(o->Log, (std::vector<std::string> { "real" }));
    Time::SetTimeScale(1);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(o->Log, (std::vector<std::string> { "real", "scaled" }));
}

TEST_F(TaskTest, StopsWhenOwnerDeactivatedDestroyedOrByHandle)
{
    struct Case {
        const char* Name;
        void (*Stop)(Node*, Owner*, TaskHandle);
    };
    Case cases[] = {
        { "deactivate node", [](Node* n, Owner*, TaskHandle) { n->SetActive(false); } },
        { "deactivate parent", [](Node* n, Owner*, TaskHandle) { n->Parent()->SetActive(false); } },
        { "disable component", [](Node*, Owner* o, TaskHandle) { o->SetEnabled(false); } },
        { "destroy node", [](Node* n, Owner*, TaskHandle) { n->Destroy(); } },
        { "by handle", [](Node*, Owner* o, TaskHandle h) { o->StopTask(h); } },
    };
    for (auto& c : cases) {
        Node* parent = scene.CreateRoot("parent");
        Node* n = parent->AddChild("n");
        auto* o = n->AddComponent<Owner>();
        TaskHandle h = o->StartTask(o->Forever());
        Step();
        // Some cases destroy the owner, so it is looked at only through this reference, which
        // turns null then; the raw pointer would dangle.
        Ref<Owner> alive(o);
        c.Stop(n, o, h);
        size_t ticks = alive ? alive->Log.size() : 0;
        Step();
        Step();
        if (alive) {
            EXPECT_EQ(alive->Log.size(), ticks) << c.Name;
            EXPECT_FALSE(alive->IsTaskRunning(h)) << c.Name;
        }
        // Checked even when the owner is gone: its task must have left the scene's list as well.
        EXPECT_EQ(scene.Tasks().Count(), 0u) << c.Name;
        scene.DestroyImmediate(parent);
    }
}

TEST_F(TaskTest, InactiveComponentCannotStartTask)
{
    Node* n = scene.CreateRoot("n");
    n->SetActive(false);
    auto* o = n->AddComponent<Owner>();
    // The handle tests false and Log stays empty, so the body did not run even to its first wait.
    EXPECT_FALSE(o->StartTask(o->Forever()));
    EXPECT_TRUE(o->Log.empty());
}

namespace {

struct Thrower : Owner {
    QUILL_CLASS(Thrower, Owner)
public:
    Task Failing()
    {
        Log.push_back("failing");
        co_await NextFrame {};
        throw std::runtime_error("the answer cannot be read");
    }
    Task Catching()
    {
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            Log.push_back(std::string("caught: ") + e.what());
        }
        co_await NextFrame {};
        Log.push_back("went on");
    }
    Task NotCatching()
    {
        co_await Failing();
        Log.push_back("after the failure");
    }
};

}

TEST_F(TaskTest, AThrowReachesTheAwaitingRoutineOrEndsTheTaskAndIsReportedWithItsOwner)
{
    LogCapture log;
    std::vector<TaskFailure> reported;
    scene.Tasks().SetFailureHandler([&](const TaskFailure& failure) { reported.push_back(failure); });
    auto* o = scene.CreateRoot("Lobby")->AddComponent<Thrower>();

    TaskHandle caught = o->StartTask(o->Catching());
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(o->Log, (std::vector<std::string> { "failing", "caught: the answer cannot be read", "went on" }));
    EXPECT_FALSE(o->IsTaskRunning(caught));
    EXPECT_TRUE(reported.empty());

    // Uncaught, the routine that awaited it does not go on as if the sub-routine had finished.
    o->Log.clear();
    TaskHandle failed = o->StartTask(o->NotCatching());
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(o->Log, (std::vector<std::string> { "failing" }));
    EXPECT_FALSE(o->IsTaskRunning(failed));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Owner, "Thrower on Lobby");
    EXPECT_EQ(reported[0].What, "the answer cannot be read");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a routine of Thrower on Lobby threw, and was stopped: the answer cannot be read"));

    // A throw before the first wait is reported as the task starts.
    o->StartTask([]() -> Task {
        throw std::out_of_range("number out of range");
        co_return;
    }());
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].What, "number out of range");
    scene.Tasks().SetFailureHandler({});
}
