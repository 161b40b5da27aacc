#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include <gtest/gtest.h>

using namespace engine;

TEST(Ref, NullWhenDestroyedAndStaysNullAfterSlotReuse)
{
    Time::Reset();
    Scene scene;
    Node* first = scene.CreateRoot("first");
    Ref<Node> ref(first);
    ObjectHandle oldHandle = ref.Handle();
    first->Destroy();
    // Destroy waits for the end of a frame, so one must pass before the slot is free.
    Time::BeginFrame(0.016f);
    scene.Frame();
    ASSERT_FALSE(ref);

    // The freed slot is handed to the next object; the old handle must not see it.
    Node* second = scene.CreateRoot("second");
    EXPECT_EQ(second->Handle().Index, oldHandle.Index) << "the slot is reused (what this test is about)";
    EXPECT_NE(second->Handle().Generation, oldHandle.Generation);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(Ref<Node>(second));
}

TEST(Ref, DefaultAndNullHandlesAreNull)
{
    Ref<Node> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(Object::Find({}), nullptr);
    EXPECT_EQ(Object::Find({ 0xFFFFFFu, 1 }), nullptr);
}

TEST(Ref, ComponentRefNullsWithItsNode)
{
    struct C : Component { };
    Scene scene;
    Node* n = scene.CreateRoot("n");
    Ref<Component> c(n->AddComponent<C>());
    // Takes effect without a frame, and the component's ref goes null although only the node was
    // named.
    scene.DestroyImmediate(n);
    EXPECT_FALSE(c);
}
