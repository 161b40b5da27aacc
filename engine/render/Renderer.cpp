#include "engine/render/Renderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SceneWalk.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Not an owner: the constructor and MakeCurrent set it, and the destructor of the renderer it
// points at resets it to null.
Renderer* s_Current = nullptr;
constexpr float kUprightTolerance = 0.05f;   // pixels; below what a copy would round away anyway

SDL_Color ToSDL(const Color& c) { return { c.R8(), c.G8(), c.B8(), c.A8() }; }

// Corners of an upright rectangle (mirrored or foreshortened included), drawn as a plain copy.
bool IsUpright(const Vec2 (&c)[4])
{
    return std::fabs(c[0].y - c[1].y) < kUprightTolerance && std::fabs(c[3].y - c[2].y) < kUprightTolerance
        && std::fabs(c[0].x - c[3].x) < kUprightTolerance && std::fabs(c[1].x - c[2].x) < kUprightTolerance;
}
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target, int w, int h)
    : m_Target(target), m_Renderer(renderer), m_Width(w), m_Height(h),
      m_Textures(std::make_unique<TextureCache>(renderer))
{
    if (target)
        m_Pictures = std::make_unique<SoftwarePictures>(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    s_Current = this;
}

Renderer::~Renderer()
{
    // The members go in the reverse order of their declaration: textures before the SDL renderer.
    if (s_Current == this)
        s_Current = nullptr;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, int screenW, int screenH)
{
    // SDL reads this hint when a texture is created, so it is set before this renderer can have
    // any. "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
    if (!r) {
        Log::Error("Renderer: cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    // Drawing coordinates stay screenW by screenH whatever the window's size; SDL scales the
    // result to fit.
    SDL_RenderSetLogicalSize(r, screenW, screenH);
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr, screenW, screenH));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int w, int h)
{
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr;
    if (!r) {
        Log::Error("Renderer: cannot create an off-screen renderer of {} x {}: {}", w, h, SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, target.release(), w, h));
}

Renderer* Renderer::Current() { return s_Current; }

void Renderer::MakeCurrent() { s_Current = this; }

Vec2 Renderer::CurrentScreenSize()
{
    if (s_Current)
        return { float(s_Current->m_Width), float(s_Current->m_Height) };
    return { 720, 1280 };
}

bool Renderer::DrawScene(Scene& scene, bool force)
{
    if (!force && !scene.IsRenderDirty()) {
        if (scene.TakeUnloadRequest())
            m_Textures->UnloadUnused();
        return false;
    }
    m_Stats = {};
    m_Textures->BeginFrame();
    m_Cameras.clear();
    m_Widgets.clear();
    ForEachActiveComponent(scene, [&](Node& node, Component& c) {
        if (auto* cam = dynamic_cast<Camera*>(&c))
            m_Cameras.push_back(cam);
        else if (auto* w = dynamic_cast<Drawable*>(&c))
            m_Widgets.push_back({ w, node.Layer(), int(m_Widgets.size()) });
    });
    // Few cameras: an insertion sort keeps equal depths in hierarchy order without allocating.
    for (size_t i = 1; i < m_Cameras.size(); ++i)
        for (size_t j = i; j > 0 && m_Cameras[j - 1]->Depth() > m_Cameras[j]->Depth(); --j)
            std::swap(m_Cameras[j - 1], m_Cameras[j]);

    // Everything is collected before anything is drawn, so that what a later opaque full-screen
    // picture hides is never drawn at all.
    m_Quads.clear();
    // Only the last clear shows: it hides whatever the cameras before it drew.
    size_t cleared = 0;
    Color clear = !m_Cameras.empty() && m_Cameras.front()->Clears() ? m_Cameras.front()->ClearColor() : Color { 0, 0, 0, 1 };
    DrawContext context(m_Renderer.get(), m_Generation, Mat4 {}, m_Quads);
    context.SetTextures(m_Textures.get());
    for (size_t i = 0; i < m_Cameras.size(); ++i) {
        Camera& cam = *m_Cameras[i];
        if (i > 0 && cam.Clears()) {
            cleared = m_Quads.size();
            clear = cam.ClearColor();
        }
        CollectCamera(cam, context);
    }

    size_t first = cleared;
    bool covered = false;
    for (size_t i = m_Quads.size(); i > cleared && !covered; --i)
        if (CoversScreen(m_Quads[i - 1])) {
            first = i - 1;
            covered = true;
        }
    SetClip(false, {});
    if (!covered) {
        SDL_SetRenderDrawColor(m_Renderer.get(), clear.R8(), clear.G8(), clear.B8(), 255);
        SDL_RenderClear(m_Renderer.get());
    }
    m_Stats.Culled += int(first);
    for (size_t i = first; i < m_Quads.size(); ++i)
        DrawQuadNow(m_Quads[i]);
    m_Quads.clear();
    SetClip(false, {});
    if (m_Pictures)
        m_Pictures->EndFrame();
    scene.ClearRenderDirty();
    if (scene.TakeUnloadRequest())
        m_Textures->UnloadUnused();
    return true;
}

const Renderer::PanelState& Renderer::StateOf(const DrawGroup* panel, const Mat4& worldToScreen)
{
    for (auto& s : m_Panels)
        if (s.Owner == panel)
            return s;
    PanelState s { panel, panel->FinalAlpha(), false, {} };
    s.HasClip = panel->ScreenClip(worldToScreen, s.Clip);
    m_Panels.push_back(s);
    return m_Panels.back();
}

void Renderer::CollectCamera(Camera& camera, DrawContext& context)
{
    Mat4 worldToScreen = camera.WorldToScreen(m_Width, m_Height);
    context.SetWorldToScreen(worldToScreen);
    m_Sorted.clear();
    m_Panels.clear();
    for (auto& w : m_Widgets) {
        if (!camera.SeesLayer(w.Layer))
            continue;
        const DrawGroup* panel = w.Item->Group();
        m_Sorted.push_back({ w.Item, panel ? panel->Depth() : 0, w.Item->Depth(), w.Order, panel });
    }
    std::sort(m_Sorted.begin(), m_Sorted.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.PanelDepth != b.PanelDepth)
            return a.PanelDepth < b.PanelDepth;
        if (a.Depth != b.Depth)
            return a.Depth < b.Depth;
        return a.Order < b.Order;
    });
    for (auto& e : m_Sorted) {
        if (e.Owner) {
            const PanelState& s = StateOf(e.Owner, worldToScreen);
            if (s.Alpha <= 0 || (s.HasClip && s.Clip.IsEmpty()))
                continue;
            context.SetPanelAlpha(s.Alpha);
            context.SetClip(s.HasClip, s.Clip);
        } else {
            context.SetPanelAlpha(1);
            context.SetClip(false, {});
        }
        e.Item->Fill(context);
        ++m_Stats.Widgets;
    }
}

bool Renderer::CoversScreen(const DrawQuad& q)
{
    const Vec2(&c)[4] = q.Corners;
    if (q.Tint.A8() != 255 || !IsUpright(c))
        return false;
    auto coversScreen = [&](const Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= float(m_Width) && r.y + r.h >= float(m_Height);
    };
    Rect b = Rect::Around(c);
    // The exact edges for an accelerated renderer, and whole pixels as the software one takes them.
    bool covers = coversScreen(b) && int(b.x) + int(b.w) >= m_Width && int(b.y) + int(b.h) >= m_Height;
    if (!covers || (q.HasClip && !coversScreen(q.Clip)))
        return false;
    if (!q.Texture)
        return true;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint32 format = 0;
    SDL_GetTextureBlendMode(q.Texture, &mode);
    SDL_QueryTexture(q.Texture, &format, nullptr, nullptr, nullptr);
    if (mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && !SDL_ISPIXELFORMAT_ALPHA(format)))
        return true;
    SoftwarePictures::Picture picture;
    return mode == SDL_BLENDMODE_BLEND && m_Pictures && m_Pictures->Find(q.Texture, picture) && !picture.Translucent;
}

void Renderer::SetClip(bool has, const Rect& clip)
{
    if (has == m_ClipSet && (!has || clip == m_CurrentClip))
        return;
    m_ClipSet = has;
    m_CurrentClip = clip;
    if (!has) {
        SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
        return;
    }
    int x0 = int(std::lround(clip.x)), y0 = int(std::lround(clip.y));
    int x1 = int(std::lround(clip.x + clip.w)), y1 = int(std::lround(clip.y + clip.h));
    SDL_Rect r { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
    SDL_RenderSetClipRect(m_Renderer.get(), &r);
}

void Renderer::DrawQuadNow(const DrawQuad& q)
{
    if (q.Tint.a <= 0) {
        ++m_Stats.Culled;
        return;
    }
    const Vec2(&c)[4] = q.Corners;
    Rect bounds = Rect::Around(c);
    Rect visible = bounds.Intersect({ 0, 0, float(m_Width), float(m_Height) });
    if (q.HasClip)
        visible = visible.Intersect(q.Clip);
    if (visible.IsEmpty()) {
        ++m_Stats.Culled;
        return;
    }
    SetClip(q.HasClip, q.Clip);
    SDL_Color tint = ToSDL(q.Tint);
    bool hasSource = !q.Source.IsEmpty();
    SDL_Rect source { int(q.Source.x), int(q.Source.y), int(q.Source.w), int(q.Source.h) };

    if (IsUpright(c)) {
        ++m_Stats.Copies;
        SDL_FRect dest { bounds.x, bounds.y, bounds.w, bounds.h };
        if (!q.Texture) {
            SDL_SetRenderDrawColor(m_Renderer.get(), tint.r, tint.g, tint.b, tint.a);
            SDL_RenderFillRectF(m_Renderer.get(), &dest);
            return;
        }
        // Opaque pictures are copied unblended (see TextureCache) unless the tint makes them translucent.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(q.Texture, &mode);
        bool blendOnce = mode == SDL_BLENDMODE_NONE && tint.a < 255;
        // A negative scale mirrors the picture: the corners come in swapped.
        int flip = (c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) | (c[3].y < c[0].y ? SDL_FLIP_VERTICAL : 0);
        if (m_Pictures && (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND)
            && CopyInSoftware(q, dest, mode == SDL_BLENDMODE_BLEND || blendOnce, flip))
            return;
        SDL_SetTextureColorMod(q.Texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(q.Texture, tint.a);
        if (blendOnce)
            SDL_SetTextureBlendMode(q.Texture, SDL_BLENDMODE_BLEND);
        if (flip)
            SDL_RenderCopyExF(m_Renderer.get(), q.Texture, hasSource ? &source : nullptr, &dest, 0, nullptr, SDL_RendererFlip(flip));
        else
            SDL_RenderCopyF(m_Renderer.get(), q.Texture, hasSource ? &source : nullptr, &dest);
        if (blendOnce)
            SDL_SetTextureBlendMode(q.Texture, SDL_BLENDMODE_NONE);
        return;
    }

    ++m_Stats.Geometry;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (q.Texture && hasSource) {
        int tw = 1, th = 1;
        SDL_QueryTexture(q.Texture, nullptr, nullptr, &tw, &th);
        u0 = q.Source.x / float(tw);
        v0 = q.Source.y / float(th);
        u1 = (q.Source.x + q.Source.w) / float(tw);
        v1 = (q.Source.y + q.Source.h) / float(th);
    }
    if (q.Texture) {
        // Vertex colours carry the tint here; the texture's own modulation must stay neutral.
        SDL_SetTextureColorMod(q.Texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.Texture, 255);
    }
    SDL_Vertex v[4] = {
        { { c[0].x, c[0].y }, tint, { u0, v0 } },
        { { c[1].x, c[1].y }, tint, { u1, v0 } },
        { { c[2].x, c[2].y }, tint, { u1, v1 } },
        { { c[3].x, c[3].y }, tint, { u0, v1 } },
    };
    static const int kIndices[6] = { 0, 1, 2, 0, 2, 3 };
    SDL_RenderGeometry(m_Renderer.get(), q.Texture, v, 4, kIndices, 6);
}

bool Renderer::CopyInSoftware(const DrawQuad& q, const SDL_FRect& dest, bool blend, int flip)
{
    SoftwarePictures::Picture picture;
    if (!m_Pictures->Find(q.Texture, picture))
        return false;
    PixelBox from { 0, 0, picture.Pixels.Width, picture.Pixels.Height };
    if (!q.Source.IsEmpty())
        from = { int(q.Source.x), int(q.Source.y), int(q.Source.w), int(q.Source.h) };
    if (from.Intersect({ 0, 0, picture.Pixels.Width, picture.Pixels.Height }) != from)
        return false;   // SDL trims such a source; rare enough to leave to it
    // Whole pixels as SDL's software renderer takes them (truncated), and its clip (rounded).
    PixelBox to { int(dest.x), int(dest.y), int(dest.w), int(dest.h) };
    PixelBox clip { 0, 0, m_Width, m_Height };
    if (q.HasClip) {
        int x0 = int(std::lround(q.Clip.x)), y0 = int(std::lround(q.Clip.y));
        clip = { x0, y0, int(std::lround(q.Clip.x + q.Clip.w)) - x0, int(std::lround(q.Clip.y + q.Clip.h)) - y0 };
    }
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(q.Texture, &scale);
    BlendMode mode;
    SDL_Color tint = ToSDL(q.Tint);
    mode.R = tint.r;
    mode.G = tint.g;
    mode.B = tint.b;
    mode.A = tint.a;
    mode.Blend = blend;
    mode.SourceAlpha = picture.Translucent;
    mode.Bilinear = scale != SDL_ScaleModeNearest;
    mode.FlipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    mode.FlipY = (flip & SDL_FLIP_VERTICAL) != 0;
    PixelView source = picture.Pixels;
    if (to.W != from.W || to.H != from.H) {
        if (const PixelView* scaled = m_Pictures->Scaled(q.Texture, from, to.W, to.H, mode.Bilinear)) {
            source = *scaled;
            from = { 0, 0, to.W, to.H };
        }
    }
    // What SDL has queued lands first, so that the order of drawing holds.
    SDL_RenderFlush(m_Renderer.get());
    PixelView target { static_cast<uint32_t*>(m_Target->pixels), m_Target->w, m_Target->h, m_Target->pitch / 4 };
    BlendPicture(target, clip, source, from, to, mode, m_Scratch);
    return true;
}

void Renderer::Present() { SDL_RenderPresent(m_Renderer.get()); }

SDL_Surface* Renderer::ReadPixels() const
{
    int w = m_Width, h = m_Height;
    if (!m_Target)
        SDL_GetRendererOutputSize(m_Renderer.get(), &w, &h);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) {
        Log::Error("Renderer: cannot allocate {} x {} pixels to read back: {}", w, h, SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(m_Renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        Log::Error("Renderer: cannot read the drawn pixels: {}", SDL_GetError());
        return nullptr;
    }
    return out.release();
}

bool Renderer::SaveScreenshot(const std::string& path) const
{
    SurfacePtr pixels(ReadPixels());
    if (!pixels)
        return false;
    bool ok = IMG_SavePNG(pixels.get(), path.c_str()) == 0;
    if (!ok)
        Log::Error("Renderer: cannot write the screenshot \"{}\": {}", path, IMG_GetError());
    return ok;
}

}
