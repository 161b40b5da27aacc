#include "engine/ui/Label.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include <SDL.h>
#include <algorithm>

namespace engine {

QUILL_REGISTER_COMPONENT(Label)

Label::~Label() { ReleaseTexture(); }

template<class T> void Label::Change(T& field, T value)
{
    // Setting an equal value is free, so callers may set the same text or style every frame
    // without marking the widget changed.
    if (field == value)
        return;
    field = std::move(value);
    MarkChanged();
}

void Label::SetText(std::string_view text) { Change(m_Text, std::string(text)); }

void Label::SetFont(std::string_view path, int faceIndex)
{
    Change(m_FontPath, std::string(path));
    Change(m_FontIndex, faceIndex);
}

void Label::SetBoldFont(std::string_view path, int faceIndex)
{
    Change(m_BoldFontPath, std::string(path));
    Change(m_BoldFontIndex, faceIndex);
}

void Label::SetFontSize(int pixels) { Change(m_FontSize, pixels); }
void Label::SetBold(bool bold) { Change(m_Bold, bold); }
void Label::SetMarkup(bool markup) { Change(m_Markup, markup); }
void Label::SetAlignment(TextAlignment alignment) { Change(m_Alignment, alignment); }
void Label::SetOverflow(TextOverflow overflow) { Change(m_Overflow, overflow); }
void Label::SetMaxLines(int lines) { Change(m_MaxLines, lines); }

void Label::SetEffect(TextEffect effect, Color color, Vec2 distance)
{
    Change(m_Effect, effect);
    Change(m_EffectColor, color);
    Change(m_EffectDistance, distance);
}

void Label::SetSpacing(float x, float y)
{
    Change(m_SpacingX, x);
    Change(m_SpacingY, y);
}

TextLayoutSettings Label::CurrentSettings() const
{
    TextLayoutSettings s;
    s.Font = { m_FontPath, m_FontIndex };
    s.BoldFont = { m_BoldFontPath, m_BoldFontIndex };
    s.FontSize = std::clamp(m_FontSize, 1, 1000);
    s.Bold = m_Bold;
    s.Markup = m_Markup;
    // Wrapping at the width in every mode; a label of width 0 never wraps.
    s.MaxWidth = std::max(0, int(std::floor(m_Width)));
    s.MaxHeight = m_Overflow == TextOverflow::ResizeHeight || m_Overflow == TextOverflow::Free ? 0 : std::max(1, int(std::floor(m_Height)));
    s.MaxLines = std::max(0, m_MaxLines);
    s.Alignment = m_Alignment;
    s.SpacingX = m_SpacingX;
    s.SpacingY = m_SpacingY;
    s.Effect = m_Effect;
    s.EffectColor = m_EffectColor;
    s.EffectDistance = m_EffectDistance;
    return s;
}

const TextLayout& Label::Layout()
{
    TextLayoutSettings settings = CurrentSettings();
    if (!m_Layout || m_LaidText != m_Text || !(m_LaidSettings == settings) || m_LaidOverflow != m_Overflow) {
        if (m_Overflow == TextOverflow::Shrink)
            m_Layout.emplace(TextLayout::ShrinkToFit(m_Text, settings));
        else
            m_Layout.emplace(m_Text, settings);
        m_LaidText = m_Text;
        m_LaidSettings = settings;
        m_LaidOverflow = m_Overflow;
        ++m_LayoutVersion;
        ReportMissingGlyphs();
        if (m_Overflow == TextOverflow::ResizeHeight)
            SetSize(m_Width, float(m_Layout->Height()));
    }
    return *m_Layout;
}

void Label::ReportMissingGlyphs()
{
    const std::vector<char32_t>& missing = m_Layout->MissingGlyphs();
    if (missing.empty() || m_ReportedText == m_Text)
        return;
    m_ReportedText = m_Text;
    std::string codes;
    for (char32_t cp : missing)
        codes += fmt::format("{}U+{:04X}", codes.empty() ? "" : " ", uint32_t(cp));
    Log::Warning("Label '{}': no font has {}; drawn as boxes", GetNode() ? GetNode()->Path() : std::string("(no node)"), codes);
}

Vec2 Label::PrintedSize()
{
    const TextLayout& layout = Layout();
    return { float(layout.Width()), float(layout.Height()) };
}

int Label::PrintedFontSize() { return Layout().FontSize(); }

void Label::ReleaseTexture()
{
    m_Texture.reset();
    m_TextureRenderer = 0;
    m_TextureVersion = -1;
}

void Label::Fill(DrawContext& context)
{
    if (m_Text.empty() || !GetNode())
        return;
    const TextLayout& layout = Layout();
    SDL_Renderer* renderer = context.Renderer();
    if (!renderer || layout.Width() <= 0)
        return;

    bool bake = layout.HasFixedColors() || m_Effect != TextEffect::None;
    Color baked = bake ? Color { m_Color.r, m_Color.g, m_Color.b, 1 } : Color {};
    if (!m_Texture || m_TextureRenderer != context.RendererGeneration() || m_TextureVersion != m_LayoutVersion || !(m_TextureTint == baked)) {
        ReleaseTexture();
        SurfacePtr surface = layout.Render(baked);
        if (!surface)
            return;
        m_Texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        if (!m_Texture) {
            Log::Error("Label '{}': cannot make the text texture: {}", GetNode()->Name(), SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(m_Texture.get(), SDL_BLENDMODE_BLEND);
        m_TextureRenderer = context.RendererGeneration();
        m_TextureVersion = m_LayoutVersion;
        m_TextureTint = baked;
        m_TextureWidth = surface->w;
        m_TextureHeight = surface->h;
        ++m_TextureBuilds;
    }

    Rect r = LocalRect();
    float w = float(layout.Width()), h = float(layout.Height());
    float offsetX = m_Alignment == TextAlignment::Center ? (r.w - w) / 2 : m_Alignment == TextAlignment::Right ? r.w - w : 0;
    float offsetDown = (r.h - h) * (1 - m_Pivot.y);
    TextPadding pad = layout.EffectPadding();
    float left = r.x + offsetX - float(pad.Left);
    float top = r.y + r.h - offsetDown + float(pad.Top);
    float right = left + float(m_TextureWidth), bottom = top - float(m_TextureHeight);

    const Mat4& world = GetNode()->WorldMatrix();
    auto screen = [&](float x, float y) { return context.ToScreen(world.TransformPoint({ x, y, 0 })); };
    DrawQuad quad;
    quad.Texture = m_Texture.get();
    quad.Corners[0] = screen(left, top);
    quad.Corners[1] = screen(right, top);
    quad.Corners[2] = screen(right, bottom);
    quad.Corners[3] = screen(left, bottom);
    // An upright quad is moved onto whole pixels, so glyphs are not smeared by filtering.
    if (quad.Corners[0].y == quad.Corners[1].y && quad.Corners[0].x == quad.Corners[3].x) {
        Vec2 snap { std::round(quad.Corners[0].x) - quad.Corners[0].x, std::round(quad.Corners[0].y) - quad.Corners[0].y };
        for (Vec2& c : quad.Corners)
            c = c + snap;
    }
    float alpha = m_Color.a * context.PanelAlpha();
    quad.Tint = bake ? Color { 1, 1, 1, alpha } : Color { m_Color.r, m_Color.g, m_Color.b, alpha };
    context.Add(quad);
}

}
