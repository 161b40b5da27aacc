#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRoot.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

Vec2 Screen(const Mat4& m, Vec3 world)
{
    Vec3 p = m.TransformPoint(world);
    return { p.x, p.y };
}

struct CameraCase {
    const char* What;
    Vec3 CameraPosition;
    Vec3 CameraScale;
    float Size;
    Vec3 World;
    Vec2 Expected;
};

}

TEST(Camera, WorldToScreenFollowsTheCameraNodeAndSize)
{
    const CameraCase cases[] = {
        { "origin maps to the screen centre", {}, { 1, 1, 1 }, 1, { 0, 0, 0 }, { 360, 640 } },
        { "size 1 sees y in [-1, 1], y points down on screen", {}, { 1, 1, 1 }, 1, { 0, 1, 0 }, { 360, 0 } },
        { "x uses the same pixels per unit as y", {}, { 1, 1, 1 }, 1, { 0.5f, -1, 0 }, { 680, 1280 } },
        { "a moved camera moves the picture the other way", { 0.5f, 0.25f, 0 }, { 1, 1, 1 }, 1, { 0.5f, 0.25f, 0 }, { 360, 640 } },
        { "a larger size zooms out", {}, { 1, 1, 1 }, 2, { 0, 2, 0 }, { 360, 0 } },
        // A camera under the UI root inherits its layout scale; that must not magnify the picture.
        { "the camera node's scale is ignored", {}, { 2, 2, 1 }, 1, { 0, 1, 0 }, { 360, 0 } },
    };
    for (auto& c : cases) {
        Scene scene;
        Node* node = scene.CreateRoot("Camera");
        node->SetLocalPosition(c.CameraPosition);
        node->SetLocalScale(c.CameraScale);
        auto* cam = node->AddComponent<Camera>();
        cam->SetSize(c.Size);
        Vec2 s = Screen(cam->WorldToScreen(720, 1280), c.World);
        EXPECT_NEAR(s.x, c.Expected.x, 0.01f) << c.What;
        EXPECT_NEAR(s.y, c.Expected.y, 0.01f) << c.What;
        Vec3 back = cam->ScreenToWorld(s, 720, 1280);
        EXPECT_NEAR(back.x, c.World.x, 1e-4f) << c.What;
        EXPECT_NEAR(back.y, c.World.y, 1e-4f) << c.What;
    }
}

TEST(Camera, ARotatedCameraTurnsThePictureTheOtherWay)
{
    Scene scene;
    Node* node = scene.CreateRoot("Camera");
    node->SetLocalEuler({ 0, 0, 90 });
    auto* cam = node->AddComponent<Camera>();
    // A point to the right of the camera appears above the centre when the camera turns left.
    Vec2 s = Screen(cam->WorldToScreen(720, 1280), { 0.5f, 0, 0 });
    EXPECT_NEAR(s.x, 360, 0.01f);
    EXPECT_NEAR(s.y, 640 + 320, 0.01f);
}

TEST(Camera, NestedTransformsComposeIntoScreenPositions)
{
    Scene scene;
    auto* cam = scene.CreateRoot("Camera")->AddComponent<Camera>();
    Node* parent = scene.CreateRoot("Parent");
    parent->SetLocalPosition({ 0.25f, 0, 0 });
    parent->SetLocalEuler({ 0, 0, 90 });
    parent->SetLocalScale({ 2, 2, 1 });
    Node* child = parent->AddChild("Child");
    child->SetLocalPosition({ 0.25f, 0, 0 });
    // Scaled to 0.5 along the parent's x, which the rotation turned to world y.
    Vec2 s = Screen(cam->WorldToScreen(720, 1280), child->WorldPosition());
    EXPECT_NEAR(s.x, 360 + 0.25f * 640, 0.01f);
    EXPECT_NEAR(s.y, 640 - 0.5f * 640, 0.01f);
}

namespace {
struct FitCase {
    int ScreenW, ScreenH;
    float VisibleW, VisibleH;
};
}

TEST(UIRoot, FitsTheReferenceLayoutToTheScreen)
{
    const FitCase cases[] = {
        { 720, 1280, 720, 1280 },     // the reference screen itself
        { 1080, 1920, 720, 1280 },    // the same shape, more pixels
        { 960, 1280, 960, 1280 },     // wider: full height, more width
        { 720, 1600, 720, 1600 },     // taller: full width, more height
    };
    for (auto& c : cases) {
        Scene scene;
        auto* cam = scene.CreateRoot("Camera")->AddComponent<Camera>();
        Node* ui = scene.CreateRoot("UI Root");
        auto* root = ui->AddComponent<UIRoot>();
        root->SetScreenSize(c.ScreenW, c.ScreenH);
        EXPECT_NEAR(root->VisibleSize().x, c.VisibleW, 0.01f) << c.ScreenW << "x" << c.ScreenH;
        EXPECT_NEAR(root->VisibleSize().y, c.VisibleH, 0.01f) << c.ScreenW << "x" << c.ScreenH;
        // The visible area's top-right corner in layout units lands on the screen's top-right pixel.
        Node* corner = ui->AddChild("Corner");
        corner->SetLocalPosition({ c.VisibleW / 2, c.VisibleH / 2, 0 });
        Vec2 s = Screen(cam->WorldToScreen(c.ScreenW, c.ScreenH), corner->WorldPosition());
        EXPECT_NEAR(s.x, float(c.ScreenW), 0.05f);
        EXPECT_NEAR(s.y, 0, 0.05f);
    }
}

TEST(Camera, ACameraUnderTheScaledUIRootSeesTheLayoutAtItsSize)
{
    // The layout of a 720 × 1280 screen: the root scales 1280 units to 2 world units; the camera is its
    // child (as the story effects expect, they move it in layout units) and sees the whole layout.
    Scene scene;
    Node* root = scene.CreateRoot("UI Root");
    root->SetLocalScale({ 2.f / 1280, 2.f / 1280, 1 });
    Node* camNode = root->AddChild("Camera");
    auto* cam = camNode->AddComponent<Camera>();
    Node* corner = root->AddChild("Corner");
    corner->SetLocalPosition({ 360, 640, 0 });
    Vec2 s = Screen(cam->WorldToScreen(720, 1280), corner->WorldPosition());
    EXPECT_NEAR(s.x, 720, 0.01f);
    EXPECT_NEAR(s.y, 0, 0.01f);
    // Moving the camera 320 layout units up moves the picture 320 pixels down.
    camNode->SetLocalPosition({ 0, 320, 0 });
    s = Screen(cam->WorldToScreen(720, 1280), corner->WorldPosition());
    EXPECT_NEAR(s.y, 320, 0.01f);
}
