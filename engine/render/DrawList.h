#pragma once
// What widgets hand to the renderer: textured, tinted quads in screen pixels, in drawing order.
// The renderer copies a quad whose corners form an upright rectangle with a plain copy and draws the
// rest (rotated, skewed, foreshortened) as geometry, so the common case stays cheap in software.
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class TextureCache;

struct DrawQuad {
    SDL_Texture* Texture { nullptr };   ///< null: a solid rectangle of the tint colour
    Rect Source;                        ///< texture pixels; empty means the whole texture
    /// Screen pixels (origin top-left): top-left, top-right, bottom-right, bottom-left of the picture.
    Vec2 Corners[4];
    Color Tint;                         ///< colour times alpha (the panel's alpha included)
    bool HasClip { false };
    Rect Clip;                          ///< screen pixels; only with HasClip
};

/// The drawing state a widget fills its quads in: where it lands on screen and under which panel.
class DrawContext {
public:
    /// `rendererGeneration` is the drawing renderer's (see RendererGeneration.h), 0 with none.
    DrawContext(SDL_Renderer* renderer, uint64_t rendererGeneration, const Mat4& worldToScreen, std::vector<DrawQuad>& out)
        : m_Renderer(renderer), m_RendererGeneration(rendererGeneration), m_WorldToScreen(worldToScreen), m_Out(out) { }

    SDL_Renderer* Renderer() const { return m_Renderer; }
    /// Tells this renderer from any other of the process, even one made at the same address; what
    /// keeps textures of the renderer compares this, never the address.
    uint64_t RendererGeneration() const { return m_RendererGeneration; }
    /// Pictures of the drawing renderer by resource path; null when drawing without one.
    TextureCache* Textures() const { return m_Textures; }
    void SetTextures(TextureCache* textures) { m_Textures = textures; }
    /// From world units to screen pixels through the drawing camera.
    const Mat4& WorldToScreen() const { return m_WorldToScreen; }
    /// The renderer reuses one context for a whole frame and changes the camera between cameras.
    void SetWorldToScreen(const Mat4& m) { m_WorldToScreen = m; }
    Vec2 ToScreen(Vec3 world) const
    {
        Vec3 p = m_WorldToScreen.TransformPoint(world);
        return { p.x, p.y };
    }
    /// Alpha of the enclosing panels, multiplied in by the widget into its tint.
    float PanelAlpha() const { return m_PanelAlpha; }
    void SetPanelAlpha(float a) { m_PanelAlpha = a; }
    /// Clip rectangle of the enclosing panels in screen pixels, if any.
    bool HasClip() const { return m_HasClip; }
    const Rect& Clip() const { return m_Clip; }
    void SetClip(bool has, Rect clip)
    {
        m_HasClip = has;
        m_Clip = clip;
    }

    /// Appends a quad; the context's clip is applied by the renderer.
    void Add(DrawQuad quad)
    {
        if (m_HasClip && !quad.HasClip) {
            quad.HasClip = true;
            quad.Clip = m_Clip;
        } else if (m_HasClip)
            quad.Clip = quad.Clip.Intersect(m_Clip);
        m_Out.push_back(quad);
    }

private:
    SDL_Renderer* m_Renderer;
    uint64_t m_RendererGeneration;
    TextureCache* m_Textures { nullptr };
    Mat4 m_WorldToScreen;
    std::vector<DrawQuad>& m_Out;
    float m_PanelAlpha { 1 };
    bool m_HasClip { false };
    Rect m_Clip;
};

}
