#pragma once
// A scene, an off-screen renderer and a camera that maps one world unit to one pixel (origin at the
// screen centre, y up), plus a temporary resource folder for generated pictures. Shared by the render
// and UI tests.
#include "engine/assets/ResourceFolder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Texture.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace enginetest {

using namespace engine;

struct Rgba {
    int r, g, b, a;
};

/// Whether a read-back pixel matches a colour within `tolerance` per channel (blending rounds).
inline bool Near(Rgba p, Color c, int tolerance = 3)
{
    return std::abs(p.r - c.R8()) <= tolerance && std::abs(p.g - c.G8()) <= tolerance && std::abs(p.b - c.B8()) <= tolerance;
}

class RenderTestScene : public testing::Test {
protected:
    static constexpr int kW = 200, kH = 400;

    void SetUp() override
    {
        Time::Reset();
        Input::Reset();
        Input::BeginFrame();
        m_SavedRoots = ResourceFolder::Roots();
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Dir = std::filesystem::path(testing::TempDir()) / (std::string("render_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Dir);
        ResourceFolder::SetRoots({ m_Dir });
        m_Renderer = Renderer::CreateOffscreen(kW, kH);
        ASSERT_TRUE(m_Renderer);
        m_CameraNode = m_Scene.CreateRoot("Camera");
        m_Camera = m_CameraNode->AddComponent<Camera>();
        m_Camera->SetSize(kH / 2.f);
        m_Camera->SetClear(true, kBackground);
    }

    void TearDown() override
    {
        m_Renderer.reset();
        ResourceFolder::SetRoots(m_SavedRoots);
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    /// A solid rectangle widget of `w` × `h` units centred on its node.
    Texture* AddBox(Node* parent, const char* name, Vec3 pos, float w, float h, Color color, int depth = 0)
    {
        Node* n = parent ? parent->AddChild(name) : m_Scene.CreateRoot(name);
        n->SetLocalPosition(pos);
        auto* t = n->AddComponent<Texture>();
        t->SetSize(w, h);
        t->SetColor(color);
        t->SetDepth(depth);
        return t;
    }

    /// Writes a w × h PNG of one colour into the test's resource folder.
    void WritePng(const std::string& path, int w, int h, Color color)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.R8(), color.G8(), color.B8(), color.A8()));
        std::filesystem::create_directories((m_Dir / path).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (m_Dir / path).string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    void WriteFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((m_Dir / path).parent_path());
        FILE* f = fopen((m_Dir / path).string().c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }

    /// Draws (forced) and reads the pixel at a screen position.
    Rgba PixelAfterDraw(Vec2 at)
    {
        m_Renderer->DrawScene(m_Scene, true);
        return Pixel(at);
    }

    Rgba Pixel(Vec2 at)
    {
        SDL_Surface* s = m_Renderer->ReadPixels();
        int x = int(at.x), y = int(at.y);
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        Rgba out { p[0], p[1], p[2], p[3] };
        SDL_FreeSurface(s);
        return out;
    }

    /// The screen pixel of a world point through the test camera.
    static Vec2 ScreenOf(float x, float y) { return { kW / 2.f + x, kH / 2.f - y }; }

    /// One frame of the scene with a fixed step, after `feed` put this frame's input in.
    template<class F> void Step(F&& feed, float dt = 1.f / 60)
    {
        Time::BeginFrame(dt);
        Input::BeginFrame();
        feed();
        m_Scene.Frame();
    }
    void Step(float dt = 1.f / 60) { Step([] { }, dt); }

    static constexpr Color kBackground { 0, 0, 0, 1 };
    Scene m_Scene;
    std::unique_ptr<Renderer> m_Renderer;
    Node* m_CameraNode { nullptr };
    Camera* m_Camera { nullptr };
    std::filesystem::path m_Dir;
    std::vector<std::filesystem::path> m_SavedRoots;
};

}
