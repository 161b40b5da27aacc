// Lifecycle order and activation: the order in which hooks run is what screens rely on when they
// open, close and hide each other.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The log shared by the recorders, in the order their hooks ran. Tests clear it midway so that an
// expectation covers just the step before it. Being global, it outlives the scenes whose teardown
// still writes to it.
std::vector<std::string> g_Calls;

// Writes "id.Hook" to g_Calls from its hooks. FixedUpdate is counted and not logged, because the
// number of fixed steps in a frame depends on the time passed and would upset the exact lists.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : m_Id(std::move(id)) { }
    std::string m_Id;
    int m_Updates { 0 };
    int m_Fixed { 0 };

protected:
    void Awake() override { g_Calls.push_back(m_Id + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(m_Id + ".OnEnable"); }
    void Start() override { g_Calls.push_back(m_Id + ".Start"); }
    void FixedUpdate() override { ++m_Fixed; }
    void Update() override
    {
        ++m_Updates;
        g_Calls.push_back(m_Id + ".Update");
    }
    void OnDisable() override { g_Calls.push_back(m_Id + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(m_Id + ".OnDestroy"); }
};

struct SceneTest : testing::Test {
    void SetUp() override
    {
        // Time is shared by the whole program, so without this a test would start with the clock
        // left by the one before.
        Time::Reset();
        g_Calls.clear();
    }
    // Plays one frame. The clock moves first, since scene.Frame() takes the frame's time from it
    // and is not given dt.
    void Step(float dt = 1.f / 60.f)
    {
        Time::BeginFrame(dt);
        scene.Frame();
    }
    Scene scene;
};

// A tree A(B, C) with a recorder on each node, built detached so no hook runs before it is attached.
std::unique_ptr<Node> MakeTree()
{
    auto a = std::make_unique<Node>("A");
    a->AddComponent<Recorder>("A");
    a->AddChild("B")->AddComponent<Recorder>("B");
    a->AddChild("C")->AddComponent<Recorder>("C");
    return a;
}

}

TEST_F(SceneTest, AttachingRunsAwakeForAllThenOnEnableParentsFirst)
{
    auto tree = MakeTree();
    EXPECT_TRUE(g_Calls.empty()) << "a detached tree runs no hooks";
    scene.AdoptRoot(std::move(tree));
    // Every Awake comes before the first OnEnable, so an OnEnable may count on the rest of the
    // tree being awake.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "A.Awake", "B.Awake", "C.Awake", "A.OnEnable", "B.OnEnable", "C.OnEnable" }));
    g_Calls.clear();
    Step();
    // Start waits for the next frame, and the whole tree has started before the first Update.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update" }));
}

TEST_F(SceneTest, DeactivationRunsOnDisableChildrenFirstInReverseAndStopsUpdates)
{
    Node* a = scene.AdoptRoot(MakeTree());
    Step();
    g_Calls.clear();
    a->SetActive(false);
    // The hooks have run by the time SetActive returns, with no frame in between; the order is the
    // exact reverse of enabling.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "C.OnDisable", "B.OnDisable", "A.OnDisable" }));
    g_Calls.clear();
    Step();
    EXPECT_TRUE(g_Calls.empty());
    a->SetActive(true);
    // Awake and Start run once in a component's life; OnEnable each time it comes back.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "A.OnEnable", "B.OnEnable", "C.OnEnable" }));
}

TEST_F(SceneTest, InactiveChildStaysInactiveWhenParentActivates)
{
    Node* a = scene.AdoptRoot(MakeTree());
    // B is switched off by its own flag and not just through its parent, so switching A back on
    // passes it by.
    a->Find("B")->SetActive(false);
    a->SetActive(false);
    g_Calls.clear();
    a->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "A.OnEnable", "C.OnEnable" }));
    EXPECT_FALSE(a->Find("B")->ActiveInHierarchy());
    EXPECT_TRUE(a->Find("C")->ActiveInHierarchy());
}

TEST_F(SceneTest, ComponentAddedToActiveNodeStartsAtOnce)
{
    Node* n = scene.CreateRoot("N");
    n->AddComponent<Recorder>("late");
    // The node is already active in the scene, so both hooks run inside AddComponent; Start still
    // waits for the frame.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "late.Awake", "late.OnEnable" }));
    g_Calls.clear();
    Step();
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "late.Start", "late.Update" }));
}

TEST_F(SceneTest, ComponentOnInactiveNodeWaitsForActivation)
{
    Node* n = scene.CreateRoot("N");
    n->SetActive(false);
    n->AddComponent<Recorder>("x");
    // An inactive node holds back even Awake, unlike a disabled component on an active node, which
    // does get it.
    EXPECT_TRUE(g_Calls.empty());
    n->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "x.Awake", "x.OnEnable" }));
}

TEST_F(SceneTest, DisabledComponentIsAwakeButGetsNoEnableOrUpdate)
{
    auto tree = std::make_unique<Node>("N");
    auto* r = tree->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    scene.AdoptRoot(std::move(tree));
    Step();
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "r.Awake" }));
    r->SetEnabled(true);
    Step();
    // The log was not cleared between the two frames, so this also shows that enabling does not
    // run Awake again.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "r.Awake", "r.OnEnable", "r.Start", "r.Update" }));
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndRunsHooksChildrenFirst)
{
    Node* a = scene.AdoptRoot(MakeTree());
    Step();
    // The refs watch the objects without owning them. The second one points at a component on a
    // child, to show that destroying A takes its descendants along.
    Ref<Node> ref(a);
    Ref<Recorder> child(a->Find("B")->GetComponent<Recorder>());
    g_Calls.clear();
    a->Destroy();
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    EXPECT_TRUE(g_Calls.empty());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    // The frame's updates ran (the node was alive during the frame), then the destroy hooks.
    std::vector<std::string> expected { "A.Update", "B.Update", "C.Update", "C.OnDisable", "B.OnDisable", "A.OnDisable",
        "C.OnDestroy", "B.OnDestroy", "A.OnDestroy" };
    // The disable hooks finish for the whole tree before the first OnDestroy, so no component is
    // destroyed while another is still enabled.
    EXPECT_EQ(g_Calls, expected);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(SceneTest, ReparentingBetweenActiveParentsKeepsHooksRunning)
{
    Node* a = scene.CreateRoot("A");
    Node* b = scene.CreateRoot("B");
    Node* c = a->AddChild("C");
    c->AddComponent<Recorder>("c");
    g_Calls.clear();
    c->SetParent(b);
    EXPECT_TRUE(g_Calls.empty()) << "moving an active node between active parents does not disable it";
    EXPECT_EQ(b->Find("C"), c);
    b->SetActive(false);
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "c.OnDisable" }));
}

TEST_F(SceneTest, DetachedTreeStopsAndReattachedTreeResumes)
{
    Node* a = scene.AdoptRoot(MakeTree());
    g_Calls.clear();
    // Detach hands ownership to the caller, and OnDisable has run by the time it returns. Dropping
    // the pointer would destroy B, so it is kept for AdoptChild.
    auto owned = a->Find("B")->Detach();
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "B.OnDisable" }));
    EXPECT_FALSE(owned->ActiveInHierarchy());
    g_Calls.clear();
    a->AdoptChild(std::move(owned));
    // Only OnEnable runs: B keeps its earlier Awake across the detour.
    EXPECT_EQ(g_Calls, (std::vector<std::string> { "B.OnEnable" }));
}

TEST_F(SceneTest, FixedUpdateRunsAtFiftyStepsASecond)
{
    Node* n = scene.CreateRoot("N");
    auto* r = n->AddComponent<Recorder>("r");
    // A step is 1/50 s. A frame of 1/25 s holds two, so 25 frames give 50; frames of 1/100 s give
    // one step every second frame. A frame of 1/3 s has room for 16 steps, but the cap stops it at
    // about 8.
    struct Case {
        float Dt;
        int Frames;
        int ExpectedSteps;
    };
    // 60 frames of 1/60 s are one second: 50 steps. Slow frames take several steps each; the cap keeps
    // a stalled frame from running an unbounded number.
    for (Case c : { Case { 1.f / 60.f, 60, 50 }, Case { 1.f / 25.f, 25, 50 }, Case { 1.f / 100.f, 100, 50 }, Case { 1.f / 3.f, 1, 8 } }) {
        r->m_Fixed = 0;
        for (int i = 0; i < c.Frames; ++i)
            Step(c.Dt);
        // One step either way is allowed, because float rounding can move a step across a frame
        // border and Time is not reset between cases.
        EXPECT_NEAR(r->m_Fixed, c.ExpectedSteps, 1) << "dt " << c.Dt;
    }
}

TEST_F(SceneTest, DestroyDuringUpdateOfAnotherComponentIsSafe)
{
    struct Killer : Component {
        Ref<Node> Victim;
        void Update() override
        {
            // The ref turns null once the victim is gone, so the second frame skips the call and
            // does not touch a dead node.
            if (Victim)
                Victim->Destroy();
        }
    };
    Node* victim = scene.AdoptRoot(MakeTree());
    Node* k = scene.CreateRoot("K");
    // K was created after the victim's tree; this moves it to the front of the root's children,
    // ahead of the node it destroys.
    k->SetSiblingIndex(0);
    k->AddComponent<Killer>()->Victim = victim;
    Step();
    Step();
    // The first frame removes A and the second runs without it, leaving K alone.
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
}

TEST_F(SceneTest, FindByTagTypeAndPath)
{
    Node* a = scene.AdoptRoot(MakeTree());
    a->Find("C")->SetTag("MainCamera");
    EXPECT_EQ(scene.FindWithTag("MainCamera"), a->Find("C"));
    EXPECT_EQ(scene.FindWithTag("Nothing"), nullptr);
    EXPECT_EQ(scene.FindNode("A/C"), a->Find("C"));
    EXPECT_EQ(a->Find("C")->Path(), "A/C");
    auto* r = scene.FindComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    // Three recorders match, and the search returns the one on the topmost node.
    EXPECT_EQ(r->m_Id, "A");
    a->SetActive(false);
    // B and C are inactive through their parent, so the search finds nothing until it is told to
    // include inactive nodes.
    EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
    EXPECT_NE(scene.FindComponent<Recorder>(true), nullptr);
}

TEST_F(SceneTest, SceneTeardownRunsDestroyHooks)
{
    {
        Scene local;
        local.AdoptRoot(MakeTree());
        g_Calls.clear();
    }
    // The inner scope has ended the scene's life. A comes last because children are destroyed
    // before their parent, and the count below shows that B's hook did not run twice.
    EXPECT_EQ(g_Calls.back(), "A.OnDestroy");
    EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "B.OnDestroy"), 1);
}
