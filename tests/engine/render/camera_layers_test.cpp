// The story is drawn by MainCamera and the interface by the UI camera: moving, zooming or shaking the
// story camera must never move the dialogue box drawn over it.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Texture.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kStoryLayer = 8;
constexpr int kUILayer = 5;

uint32_t Pixel(SDL_Surface* s, int x, int y)
{
    uint8_t r, g, b, a;
    SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

}

TEST(CameraLayers, MovingZoomingOrShakingMainCameraLeavesTheDialogueBoxInPlace)
{
    auto renderer = Renderer::CreateOffscreen(720, 1280);
    Scene scene;
    Node* root = scene.CreateRoot("UI Root");
    root->SetLocalScale({ 2.f / 1280, 2.f / 1280, 1 });

    Node* mainCam = root->AddChild("Main Camera");
    mainCam->SetTag("MainCamera");
    auto* story = mainCam->AddComponent<Camera>();
    story->SetCullingMask(1u << kStoryLayer);
    story->SetDepth(0);
    Node* uiCam = root->AddChild("UI Camera");
    auto* ui = uiCam->AddComponent<Camera>();
    ui->SetCullingMask(1u << kUILayer);
    ui->SetDepth(1);
    ui->SetClear(false);

    auto solid = [&](const char* name, int layer, Vec3 at, Vec2 size, Color c) {
        Node* n = root->AddChild(name);
        n->SetLayer(layer);
        n->SetLocalPosition(at);
        n->AddComponent<Panel>();
        auto* t = n->AddComponent<Texture>();
        t->SetSize(size.x, size.y);
        t->SetColor(c);
        return n;
    };
    solid("Background", kStoryLayer, { 0, 200, 0 }, { 200, 200 }, { 1, 0, 0, 1 });
    solid("Dialogue Box", kUILayer, { 0, -450, 0 }, { 600, 200 }, { 0, 0, 1, 1 });

    struct Case {
        const char* What;
        Vec3 CameraPosition;
        float Size;
        Vec3 Euler;
        bool BackgroundAtItsPlace;
    };
    Case cases[] = {
        { "at rest", {}, 1, {}, true },
        { "moved", { 300, 0, 0 }, 1, {}, false },
        { "zoomed in", {}, 0.5f, {}, false },
        { "shaken and turned", { 40, -35, 0 }, 1, { 0, 0, 8 }, false },
    };
    for (auto& c : cases) {
        mainCam->SetLocalPosition(c.CameraPosition);
        mainCam->SetLocalEuler(c.Euler);
        story->SetSize(c.Size);
        ASSERT_TRUE(renderer->DrawScene(scene, true));
        SDL_Surface* s = renderer->ReadPixels();
        ASSERT_NE(s, nullptr);
        // The dialogue box's centre and corners stay blue whatever the story camera does.
        EXPECT_EQ(Pixel(s, 360, 1090), 0x0000FFu) << c.What;
        EXPECT_EQ(Pixel(s, 70, 1000), 0x0000FFu) << c.What;
        EXPECT_EQ(Pixel(s, 650, 1180), 0x0000FFu) << c.What;
        // The background's right edge (screen x 455) is red only while the story camera is at rest.
        EXPECT_EQ(Pixel(s, 450, 440) == 0xFF0000u, c.BackgroundAtItsPlace) << c.What;
        SDL_FreeSurface(s);
    }
}
