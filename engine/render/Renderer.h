#pragma once
// Renderer: draws a scene through its cameras with one SDL_Renderer, into a window or off-screen (SDL's
// software renderer on a surface). One path for both, so what a headless test reads back is what the
// window shows. What did not change is not drawn again: DrawScene does nothing while the scene is not
// render-dirty, and what an opaque full-screen picture hides is not drawn. Upright quads go through
// plain copies (off-screen by our own blend loops, see SoftwarePictures; in a window SDL_RenderCopyF),
// the rest (rotated about Z, or foreshortened by a rotation about X or Y) through SDL_RenderGeometry,
// which costs far more in software. Single-threaded: create, draw and destroy on the thread that owns
// the SDL window.
#include "engine/core/Math.h"
#include "engine/handles/SdlHandles.h"
#include "engine/render/DrawList.h"
#include "engine/render/RendererGeneration.h"
#include "engine/render/SoftwarePictures.h"
#include "engine/render/TextureCache.h"
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_FRect;

namespace engine {

class Camera;
class Node;
class Scene;
class DrawGroup;
class Drawable;

/// What the last drawn frame did; for tests and benchmarks.
struct RenderStats {
    int Widgets { 0 };
    int Copies { 0 };       ///< quads drawn as plain copies or filled rectangles
    int Geometry { 0 };     ///< quads drawn as two triangles
    int Culled { 0 };       ///< quads off screen, clipped away or hidden behind an opaque full-screen one
};

class Renderer {
public:
    /// A renderer for a window whose content is laid out for screenW × screenH pixels; the window may
    /// be any size, SDL scales the picture to fit it. Null (logged) if SDL cannot make one.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, int screenW, int screenH);
    /// A renderer drawing into a w × h surface in memory with SDL's software renderer.
    static std::unique_ptr<Renderer> CreateOffscreen(int w, int h);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer made last (and still alive); null before any.
    static Renderer* Current();
    void MakeCurrent();
    /// The current renderer's screen size in pixels; 720 × 1280 when there is none.
    static Vec2 CurrentScreenSize();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    SDL_Renderer* Native() const { return m_Renderer.get(); }
    /// This renderer's number, unique in the process (see RendererGeneration.h).
    uint64_t Generation() const { return m_Generation; }
    TextureCache& Textures() { return *m_Textures; }

    /// Draws the scene if it changed since the last drawn frame (or when forced); returns whether it
    /// drew. Honours the scene's request to unload unused pictures either way.
    bool DrawScene(Scene& scene, bool force = false);
    /// Shows the drawn frame in the window (nothing to do off-screen).
    void Present();
    /// A copy of the drawn pixels in RGBA32; the caller frees it with SDL_FreeSurface. Null on failure.
    SDL_Surface* ReadPixels() const;
    /// Writes the drawn frame as a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::string& path) const;

    const RenderStats& LastFrameStats() const { return m_Stats; }

private:
    struct WidgetEntry {
        Drawable* Item;
        int Layer;
        int Order;
    };
    struct SortEntry {
        Drawable* Item;
        int PanelDepth;
        int Depth;
        int Order;
        const DrawGroup* Owner;
    };
    struct PanelState {
        const DrawGroup* Owner;
        float Alpha;
        bool HasClip;
        Rect Clip;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* target, int w, int h);
    /// A camera's part of the frame: the quads of the widgets it sees, appended in drawing order.
    void CollectCamera(Camera& camera, DrawContext& context);
    /// An opaque quad over the whole screen, hiding everything drawn before it.
    bool CoversScreen(const DrawQuad& quad);
    const PanelState& StateOf(const DrawGroup* panel, const Mat4& worldToScreen);
    void DrawQuadNow(const DrawQuad& quad);
    /// An upright textured quad drawn by our own blend loops into the off-screen surface; false when
    /// the picture is one SDL must draw.
    bool CopyInSoftware(const DrawQuad& quad, const SDL_FRect& dest, bool blend, int flip);
    void SetClip(bool has, const Rect& clip);

    // Freed in the reverse order: the pictures and textures, then the SDL renderer that made them,
    // then the surface it draws into.
    SurfacePtr m_Target;   ///< off-screen only
    SdlRendererPtr m_Renderer;
    const uint64_t m_Generation { NewRendererGeneration() };
    int m_Width { 0 };
    int m_Height { 0 };
    std::unique_ptr<TextureCache> m_Textures;
    std::unique_ptr<SoftwarePictures> m_Pictures;   ///< off-screen only
    std::vector<uint32_t> m_Scratch;
    RenderStats m_Stats;

    // Reused from frame to frame, so a steady scene draws without allocating.
    std::vector<Camera*> m_Cameras;
    std::vector<WidgetEntry> m_Widgets;
    std::vector<SortEntry> m_Sorted;
    std::vector<PanelState> m_Panels;
    std::vector<DrawQuad> m_Quads;
    bool m_ClipSet { false };
    Rect m_CurrentClip;
};

}
