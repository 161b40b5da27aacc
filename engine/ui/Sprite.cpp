#include "engine/ui/Sprite.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Atlas.h"
#include <algorithm>
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(Sprite)

void Sprite::SetSprite(std::string atlas, std::string sprite)
{
    if (atlas == m_Atlas && sprite == m_Sprite)
        return;
    m_Atlas = std::move(atlas);
    m_Sprite = std::move(sprite);
    MarkChanged();
}

void Sprite::SetFillAmount(float amount)
{
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount != m_FillAmount) {
        m_FillAmount = amount;
        MarkChanged();
    }
}

void Sprite::SetSliced(bool sliced)
{
    if (sliced != m_Sliced) {
        m_Sliced = sliced;
        MarkChanged();
    }
}

const AtlasSprite* Sprite::Resolve()
{
    // Names are set by templates as plain fields, so compare against what was resolved last.
    uint32_t generation = Atlas::Generation();
    // A failed lookup is kept as well, so a missing sprite is not searched for and logged on each
    // draw. A new generation forces a fresh lookup even when both names are the same.
    if (generation == m_ResolvedGeneration && m_ResolvedAtlas == m_Atlas && m_ResolvedName == m_Sprite)
        return m_ResolvedSprite;
    m_ResolvedGeneration = generation;
    m_ResolvedAtlas = m_Atlas;
    m_ResolvedName = m_Sprite;
    m_Resolved = m_Atlas.empty() ? nullptr : Atlas::Load(m_Atlas);
    m_ResolvedSprite = m_Resolved && !m_Sprite.empty() ? m_Resolved->Find(m_Sprite) : nullptr;
    if (m_Resolved && !m_Sprite.empty() && !m_ResolvedSprite)
        Log::Error("Sprite \"{}\" not found in atlas \"{}\"", m_Sprite, m_Atlas);
    return m_ResolvedSprite;
}

bool Sprite::MakePixelPerfect()
{
    const AtlasSprite* s = Resolve();
    if (!s)
        return false;
    SetSize(s->Frame.w, s->Frame.h);
    return true;
}

void Sprite::Fill(DrawContext& context)
{
    const AtlasSprite* s = Resolve();
    SDL_Texture* sheet = s && context.Textures() ? context.Textures()->Get(m_Resolved->SheetPath()) : nullptr;
    // A fill amount of 0 hides a sliced sprite too, although other amounts do not affect it.
    if (!sheet || m_FillAmount <= 0)
        return;
    if (m_Sliced && s->HasBorder())
        return FillSliced(context, sheet, *s);
    Rect local = LocalRect();
    Rect source = s->Frame;
    // Both widths shrink by the same factor, so the picture is cropped and not squeezed: at 0.25 a
    // widget 200 wide shows the left quarter of the frame on its left 50 units.
    local.w *= m_FillAmount;
    source.w *= m_FillAmount;
    AddQuad(context, local, sheet, source);
}

void Sprite::FillSliced(DrawContext& context, SDL_Texture* sheet, const AtlasSprite& s)
{
    // A filled part is the whole picture drawn over the left part of the box: its right end keeps the
    // picture's own edge (a gauge's round end), where cutting a stretched picture leaves a torn one.
    Rect r = LocalRect();
    r.w *= m_FillAmount;
    // Borders shrink together when the widget is smaller than they are, so the corners never overlap.
    float sx = std::min(1.f, s.Left + s.Right > 0 ? r.w / (s.Left + s.Right) : 1.f);
    float sy = std::min(1.f, s.Top + s.Bottom > 0 ? r.h / (s.Top + s.Bottom) : 1.f);
    const float lx[4] = { r.x, r.x + s.Left * sx, r.x + r.w - s.Right * sx, r.x + r.w };
    // Local y points up: row 0 is the bottom of the widget and the bottom of the sprite.
    const float ly[4] = { r.y, r.y + s.Bottom * sy, r.y + r.h - s.Top * sy, r.y + r.h };
    const Rect& f = s.Frame;
    const float fx[4] = { f.x, f.x + s.Left, f.x + f.w - s.Right, f.x + f.w };
    const float fy[4] = { f.y + f.h, f.y + f.h - s.Bottom, f.y + s.Top, f.y };

    // The nine pieces are drawn from one grid of 4 × 4 screen points, so neighbours share their edges
    // exactly. Upright, every grid line is put on a whole pixel once: a copy lands on whole pixels, and
    // a piece whose own position and size were rounded apart from its neighbour's would leave a
    // column or row of the background between them (or cover one twice) at any scale but a whole one.
    Mat4 m = LocalToScreen(context);
    Vec2 grid[4][4];   // [row][column]
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            Vec3 p = m.TransformPoint({ lx[col], ly[row], 0 });
            grid[row][col] = { p.x, p.y };
        }
    constexpr float kTolerance = 0.05f;   // screen pixels
    bool upright = true;
    for (int i = 0; i < 4 && upright; ++i)
        upright = std::fabs(grid[i][0].y - grid[i][3].y) < kTolerance && std::fabs(grid[0][i].x - grid[3][i].x) < kTolerance;
    if (upright)
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                grid[row][col] = { std::round(grid[0][col].x), std::round(grid[row][0].y) };

    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect source { fx[col], fy[row + 1], fx[col + 1] - fx[col], fy[row] - fy[row + 1] };
            bool empty = upright ? grid[0][col].x == grid[0][col + 1].x || grid[row][0].y == grid[row + 1][0].y
                                 : lx[col + 1] <= lx[col] || ly[row + 1] <= ly[row];
            if (empty || source.IsEmpty())
                continue;
            // Top-left, top-right, bottom-right, bottom-left of the piece as the picture shows it.
            const Vec2 corners[4] = { grid[row + 1][col], grid[row + 1][col + 1], grid[row][col + 1], grid[row][col] };
            AddScreenQuad(context, corners, sheet, source);
        }
}

}
