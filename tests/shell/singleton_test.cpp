// The three singleton patterns: made on first access, found in the scene, disposed and made again.
#include "ShellTestSupport.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/SingletonComponent.h"
#include "shell/SingletonObject.h"
#include "shell/SingletonSceneObject.h"

namespace shelltest {

// Records what Awake sees when it asks for the instance while that instance is still being made.
// If the singleton were not yet known at that point, the call could find nothing or start making
// another.
class SceneManagerForTest : public game::SingletonSceneObject<SceneManagerForTest> {
    QUILL_CLASS(SceneManagerForTest, game::SingletonSceneObject<SceneManagerForTest>)
public:
    static inline int s_Awakes = 0;
    SceneManagerForTest* m_SeenInAwake { nullptr };

protected:
    void Awake() override
    {
        ++s_Awakes;
        m_SeenInAwake = Instance();
    }
};

// The component variant expects to be placed in the scene. Its DisposeObject is left empty because
// the tests below do not dispose it.
class ComponentManagerForTest : public game::SingletonComponent<ComponentManagerForTest> {
    QUILL_CLASS(ComponentManagerForTest, game::SingletonComponent<ComponentManagerForTest>)
public:
    void DisposeObject() override { }
};

class PlainManagerForTest : public game::SingletonObject<PlainManagerForTest> {
public:
    int m_Value { 7 };
};

QUILL_REGISTER_COMPONENT(ComponentManagerForTest)

/// Disposes the scene singleton in its Update (while the scene walks its nodes, as the game's restart
/// does) and asks for the instance again at once.
class DisposerForTest : public engine::Component {
    QUILL_CLASS(DisposerForTest, engine::Component)
public:
    engine::Ref<SceneManagerForTest> m_Disposed;
    engine::Ref<SceneManagerForTest> m_Made;

protected:
    void Update() override
    {
        if (m_Disposed)
            return;
        m_Disposed = SceneManagerForTest::Instance();
        m_Disposed->DisposeObject();
        m_Made = SceneManagerForTest::Instance();
    }
};

}

using namespace shelltest;

namespace {

TEST_F(ShellTest, SceneObjectSingletonIsMadeOnFirstAccessAndRemadeAfterDispose)
{
    // The counter is static and outlives a single test, so it starts from zero here.
    SceneManagerForTest::s_Awakes = 0;
    EXPECT_FALSE(SceneManagerForTest::HasInstance());
    auto* first = SceneManagerForTest::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNode()->Name(), "SceneManagerForTest");
    EXPECT_EQ(first->GetNode()->Parent(), &m_Scene->Root());
    EXPECT_EQ(first->m_SeenInAwake, first) << "Awake reaching for the instance finds itself";
    EXPECT_EQ(SceneManagerForTest::Instance(), first);
    EXPECT_EQ(SceneManagerForTest::s_Awakes, 1);

    // The reference turns empty when its node is destroyed, which lets the test observe the
    // destruction. The plain pointer in first must not be used after the dispose.
    engine::Ref<engine::Node> node(first->GetNode());
    first->DisposeObject();
    EXPECT_FALSE(node) << "the node is destroyed at once";
    EXPECT_FALSE(SceneManagerForTest::HasInstance());
    auto* second = SceneManagerForTest::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(SceneManagerForTest::s_Awakes, 2);
    // Exactly one component remains, so the disposed one left nothing behind for the scene search
    // to find.
    EXPECT_EQ(m_Scene->FindComponents<SceneManagerForTest>().size(), 1u);
}

TEST_F(ShellTest, SceneObjectSingletonDisposedDuringAFrameIsNotTakenAgainBeforeItsNodeGoes)
{
    SceneManagerForTest* first = SceneManagerForTest::Instance();
    auto* disposer = m_Scene->CreateRoot("Disposer")->AddComponent<DisposerForTest>();
    Step();
    ASSERT_TRUE(disposer->m_Made);
    EXPECT_NE(disposer->m_Made.Get(), first) << "the disposed one, whose node waits for the end of the frame, was taken";
    EXPECT_FALSE(disposer->m_Disposed) << "the disposed one is gone after the frame";
    EXPECT_EQ(SceneManagerForTest::Instance(), disposer->m_Made.Get());
    EXPECT_EQ(m_Scene->FindComponents<SceneManagerForTest>().size(), 1u);
}

TEST_F(ShellTest, SceneObjectSingletonTakesTheOneAlreadyInTheScene)
{
    auto* placed = m_Scene->CreateRoot("Managers")->AddComponent<SceneManagerForTest>();
    // Awake of a component placed by hand finds itself too.
    EXPECT_EQ(placed->m_SeenInAwake, placed);
    // The lookup returns the component already in the scene instead of making a second.
    EXPECT_EQ(SceneManagerForTest::Instance(), placed);
}

TEST_F(ShellTest, ComponentSingletonMissingFromTheSceneIsAnErrorAndIsMade)
{
    // Nothing was placed, so the access logs an error but still returns a usable component on a
    // node named after the class.
    auto* made = ComponentManagerForTest::Instance();
    ASSERT_TRUE(made);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "ComponentManagerForTestis nothing"));
    EXPECT_EQ(made->GetNode()->Name(), "ComponentManagerForTest");

    // A second one woken by the scene destroys itself; the instance stays.
    auto* second = m_Scene->CreateRoot("Another")->AddComponent<ComponentManagerForTest>();
    engine::Ref<ComponentManagerForTest> secondRef(second);
    // The duplicate is checked after a full frame, through a reference that empties on
    // destruction, since the plain pointer may no longer be valid.
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ComponentManagerForTest::Instance(), made);
}

TEST_F(ShellTest, ComponentSingletonPlacedInTheSceneIsTheInstanceWithoutError)
{
    auto* placed = m_Scene->CreateRoot("Placed")->AddComponent<ComponentManagerForTest>();
    EXPECT_EQ(ComponentManagerForTest::Instance(), placed);
    // Unlike the access with nothing placed, finding a placed component leaves no error in the
    // log.
    EXPECT_FALSE(m_Log.Contains("is nothing"));
}

// A plain object singleton needs no node or scene, so the test runs without the shell fixture.
TEST(SingletonObjectTest, IsOneDefaultConstructedObject)
{
    EXPECT_EQ(PlainManagerForTest::Instance(), PlainManagerForTest::Instance());
    EXPECT_EQ(PlainManagerForTest::Instance()->m_Value, 7);
}

}
