/*
 * Checks how a node's world transform follows from its own and its ancestors' local values. The
 * scene tests set a parent's position, Euler angles in degrees or scale, then read a descendant's
 * world position or version, which has to keep up with later changes above it.
 */
#include "engine/scene/Scene.h"
#include <gtest/gtest.h>

using namespace engine;

static void ExpectNear(Vec3 a, Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildComposesParentTranslationRotationScale)
{
    Scene scene;
    Node* parent = scene.CreateRoot("p");
    parent->SetLocalPosition({ 100, 50, 0 });
    parent->SetLocalEuler({ 0, 0, 90 });
    parent->SetLocalScale({ 2, 2, 1 });
    Node* child = parent->AddChild("c");
    child->SetLocalPosition({ 10, 0, 0 });
    // Scaled to 20, turned a quarter counter-clockwise: (0, 20) from the parent.
    ExpectNear(child->WorldPosition(), { 100, 70, 0 });

    // Changing the parent later moves the cached child too.
    parent->SetLocalEuler({ 0, 0, 0 });
    // Without the turn the scaled offset lies along x again: 100 + 2 * 10 = 120, and y returns to
    // 50.
    ExpectNear(child->WorldPosition(), { 120, 50, 0 });
}

TEST(Transform, RotationAboutYForeshortensX)
{
    Mat4 m = Mat4::RotationEuler({ 0, 60, 0 });
    Vec3 p = m.TransformPoint({ 100, 10, 0 });
    // 100 * cos 60° = 50, while y lies along the axis of the turn and stays 10.
    EXPECT_NEAR(p.x, 50, 1e-3f);
    EXPECT_NEAR(p.y, 10, 1e-3f);
}

TEST(Transform, WorldPositionRoundTripsThroughInverse)
{
    Scene scene;
    Node* parent = scene.CreateRoot("p");
    parent->SetLocalPosition({ -30, 12, 0 });
    parent->SetLocalEuler({ 10, 20, 30 });
    parent->SetLocalScale({ 0.5f, 3, 1 });
    Node* child = parent->AddChild("c");
    child->SetWorldPosition({ 7, 8, 0 });
    ExpectNear(child->WorldPosition(), { 7, 8, 0 });
}

TEST(Transform, VersionChangesWhenAnAncestorMoves)
{
    Scene scene;
    Node* a = scene.CreateRoot("a");
    Node* b = a->AddChild("b")->AddChild("c");
    uint64_t v = b->TransformVersion();
    EXPECT_EQ(b->TransformVersion(), v);
    // The moved node is two levels above the one read, so the change must reach past the direct
    // child.
    a->SetLocalPosition({ 1, 0, 0 });
    EXPECT_NE(b->TransformVersion(), v);
}
