#pragma once
// A scene with one label and a software renderer drawing into a surface, for the label tests: the
// quads the label fills are copied onto the surface the way the renderer copies upright quads.
#include "engine/render/RendererGeneration.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::testing_support {

class LabelScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override
    {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_Surface, nullptr);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Renderer, nullptr);
        m_Node = m_Scene.CreateRoot("Label");
        m_Label = m_Node->AddComponent<Label>();
        m_Label->SetSize(600, 300);
    }

    void TearDown() override
    {
        // Textures go before their renderer.
        m_Label->ReleaseTexture();
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Surface);
    }

    /// World units to screen pixels: origin at the centre of the surface, y up.
    Mat4 WorldToScreen() const { return Mat4::Translation({ kWidth / 2.f, kHeight / 2.f, 0 }) * Mat4::Scale({ 1, -1, 1 }); }

    /// The quads of one Fill, by the fixture's renderer or by `renderer` of generation `generation`.
    std::vector<DrawQuad> Fill(float panelAlpha = 1, SDL_Renderer* renderer = nullptr, uint64_t generation = 0)
    {
        std::vector<DrawQuad> quads;
        DrawContext context(renderer ? renderer : m_Renderer, renderer ? generation : m_Generation, WorldToScreen(), quads);
        context.SetPanelAlpha(panelAlpha);
        m_Label->Fill(context);
        return quads;
    }

    /// Clears the surface to `background` and draws one Fill onto it.
    void Draw(SDL_Color background = { 0, 0, 0, 255 })
    {
        SDL_SetRenderDrawColor(m_Renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(m_Renderer);
        for (const DrawQuad& q : Fill()) {
            SDL_FRect dst { q.Corners[0].x, q.Corners[0].y, q.Corners[2].x - q.Corners[0].x, q.Corners[2].y - q.Corners[0].y };
            SDL_SetTextureColorMod(q.Texture, q.Tint.R8(), q.Tint.G8(), q.Tint.B8());
            SDL_SetTextureAlphaMod(q.Texture, q.Tint.A8());
            SDL_RenderCopyF(m_Renderer, q.Texture, nullptr, &dst);
        }
        SDL_RenderPresent(m_Renderer);
    }

    uint32_t PixelAt(int x, int y) const
    {
        return static_cast<const uint32_t*>(m_Surface->pixels)[size_t(y) * size_t(m_Surface->pitch / 4) + size_t(x)] & 0xFFFFFF;
    }

    /// Pixels whose colour passes the test.
    template<class F> int CountPixels(F&& test) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += test(PixelAt(x, y)) ? 1 : 0;
        return n;
    }

    Scene m_Scene;
    Node* m_Node { nullptr };
    Label* m_Label { nullptr };
    SDL_Surface* m_Surface { nullptr };
    SDL_Renderer* m_Renderer { nullptr };
    uint64_t m_Generation { NewRendererGeneration() };
};

}
