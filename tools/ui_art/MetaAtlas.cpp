/*
 * Builds the pieces of three sheets, Diary, Ending and Room, by cutting scene and body pictures
 * read from disk and by drawing the rest from plain shapes. Load turns a file into a Picture,
 * Sample averages its pixels down to the target size, and Cut and DrawRoundFace put the result on
 * a Canvas that ends up in a piece. One loaded picture feeds several pieces, in open and locked or
 * on and off looks. The pictures are all read before the first sheet is written, so an unreadable
 * one returns false with no sheet started.
 */
#include "MetaAtlas.h"
#include "AtlasSheet.h"
#include "Canvas.h"
#include "Palette.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace tools {

namespace {

using namespace palette;

/// A picture read as straight RGBA floats.
struct Picture {
    int W { 0 }, H { 0 };
    // Row by row from the top, W pixels to a row, so (x, y) sits at y * W + x.
    std::vector<Rgba> Pixels;
    // Coordinates outside the picture take the nearest edge pixel: with W 720, x = 720 reads
    // column 719. The picture must hold at least one pixel.
    Rgba At(int x, int y) const { return Pixels[size_t(std::clamp(y, 0, H - 1)) * size_t(W) + size_t(std::clamp(x, 0, W - 1))]; }
};

// Empty when the file cannot be read or converted. The pixels are copied out, so the Picture does
// not depend on the SDL surface after it is freed.
std::optional<Picture> Load(const std::string& path)
{
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        std::fprintf(stderr, "ui_art: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any host, which the row[4 * x + n]
    // reads below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return std::nullopt;
    Picture p { s->w, s->h, {} };
    p.Pixels.resize(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w because of padding, so the row
        // start cannot be worked out from the width.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.Pixels[size_t(y) * size_t(s->w) + size_t(x)] = { row[4 * x] / 255.f, row[4 * x + 1] / 255.f, row[4 * x + 2] / 255.f, row[4 * x + 3] / 255.f };
    }
    SDL_FreeSurface(s);
    return p;
}

/// The average of the source pixels under target pixel (x, y) when (sx, sy, sw, sh) is scaled to w × h.
Rgba Sample(const Picture& from, int sx, int sy, int sw, int sh, int w, int h, int x, int y)
{
    // When 720 pixels shrink to 150, target column 1 covers source columns 4 up to 9, the end
    // excluded. The max keeps at least one source pixel when enlarging, so n never stays 0.
    int x0 = sx + x * sw / w, x1 = std::max(x0 + 1, sx + (x + 1) * sw / w);
    int y0 = sy + y * sh / h, y1 = std::max(y0 + 1, sy + (y + 1) * sh / h);
    Rgba sum { 0, 0, 0, 0 };
    int n = 0;
    // Steps of two read about a quarter of the covered pixels: columns 4 to 8 are sampled at 4, 6
    // and 8.
    for (int yy = y0; yy < y1; yy += 2)
        for (int xx = x0; xx < x1; xx += 2) {
            Rgba p = from.At(xx, yy);
            // Colour is weighted by alpha so that clear pixels do not tint the edges. One opaque
            // red and one clear pixel average to pure red at alpha 0.5, not to dark red.
            sum = { sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a };
            ++n;
        }
    return sum.a > 0 ? Rgba { sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / float(n) } : Rgba { 0, 0, 0, 0 };
}

/// The source rectangle scaled to w × h; `shade` turns it into a dim blue silhouette (a locked picture).
Canvas Cut(const Picture& from, int sx, int sy, int sw, int sh, int w, int h, bool shade = false)
{
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba p = Sample(from, sx, sy, sw, sh, w, h, x, y);
            if (shade) {
                // Brightness from 0 to 1, with green counting most. It adds at most 0.18 to red
                // and green and 0.22 to blue over a dimmed dusk, so the shapes stay faintly
                // visible; alpha is kept.
                float l = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
                p = { kDusk.r * 0.7f + l * 0.18f, kDusk.g * 0.7f + l * 0.18f, kDusk.b * 0.7f + l * 0.22f, p.a };
            }
            c.Set(x, y, p);
        }
    return c;
}

/// A rounded frame around a picture: cream rim, the picture inset.
Canvas Framed(const Canvas& inner, Rgba rim)
{
    // Six pixels of rim on each side, so a 150 × 200 picture becomes 162 × 212. The lock positions
    // further down are worked out from this outer size.
    Canvas c(inner.Width() + 12, inner.Height() + 12);
    c.RoundedRect(0, 0, float(c.Width()), float(c.Height()), 14, rim);
    c.Blit(inner, 6, 6);
    return c;
}

/// A padlock in cream and amber on a dark disc, drawn into `c` with its box at (x, y).
void DrawLock(Canvas& c, float x, float y, float s, float discAlpha)
{
    c.Circle(x + s / 2, y + s / 2, s / 2 - 2, { kInk.r, kInk.g, kInk.b, discAlpha });
    c.RoundedRect(x + s * 0.33f, y + s * 0.22f, s * 0.34f, s * 0.36f, s * 0.17f, kCream);
    // The opening of the shackle is painted in full ink rather than cut out, so it stays dark even
    // when discAlpha is 0. The amber body comes after it and covers the lower ends of the shackle.
    c.RoundedRect(x + s * 0.39f, y + s * 0.29f, s * 0.22f, s * 0.3f, s * 0.11f, { kInk.r, kInk.g, kInk.b, 1 });
    c.RoundedRect(x + s * 0.28f, y + s * 0.45f, s * 0.44f, s * 0.32f, s * 0.06f, kAmber);
    c.Circle(x + s / 2, y + s * 0.6f, s * 0.05f, kInk);
}

Canvas Lock(int size, float discAlpha)
{
    Canvas c(size, size);
    DrawLock(c, 0, 0, float(size), discAlpha);
    return c;
}

// A card with a 3-pixel rim and a faint shadow. The rim stops 3 pixels above the bottom edge,
// which leaves the shadow showing there, and the fill's radius is 3 smaller so that its corners
// run parallel to the rim's.
Canvas Card(int w, int h, Rgba fill, Rgba rim, float radius)
{
    Canvas c(w, h);
    c.RoundedRect(0, 2, float(w), float(h - 2), radius, { 0, 0, 0, 0.12f });
    c.RoundedRect(0, 0, float(w), float(h - 3), radius, rim);
    c.RoundedRect(3, 3, float(w - 6), float(h - 9), radius - 3, fill);
    return c;
}

Canvas Pill(int w, int h, Rgba fill)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), float(h) / 2, fill);
    c.RoundedRect(4, 3, float(w - 8), float(h) / 2 - 3, float(h) / 4, { 1, 1, 1, 0.2f });
    return c;
}

/// A face in a circle drawn into `c` at (ox, oy): the head of a body picture over a coloured disc with
/// a cream rim.
void DrawRoundFace(Canvas& c, const Picture& body, int ox, int oy, int size, Rgba disc)
{
    // The heads of the half figures sit in the upper middle of the picture.
    int side = body.W * 5 / 9, sx = (body.W - side) / 2, sy = body.H / 9;
    // The cream ring is 4 pixels wide: at size 76, r is 38 and the disc's radius 34.
    float r = float(size) / 2, inner = r - 4;
    c.Circle(float(ox) + r, float(oy) + r, r, kCream);
    c.Circle(float(ox) + r, float(oy) + r, inner, disc);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre. Pixels more than inner - 1 from the middle are
            // skipped, so the face leaves the ring and a thin edge of the disc as drawn.
            float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            if (dx * dx + dy * dy > (inner - 1) * (inner - 1))
                continue;
            Rgba p = Sample(body, sx, sy, side, side, size, size, x, y);
            // The face is mixed over the disc colour here and stored with alpha 1, so clear parts
            // of the body picture show the disc and no holes are left in the badge.
            c.Set(ox + x, oy + y, { disc.r + (p.r - disc.r) * p.a, disc.g + (p.g - disc.g) * p.a, disc.b + (p.b - disc.b) * p.a, 1 });
        }
}

Canvas RoundFace(const Picture& body, int size, Rgba disc)
{
    Canvas c(size, size);
    DrawRoundFace(c, body, 0, 0, size, disc);
    return c;
}

/// A play mark: a cream triangle pointing right.
Canvas PlayIcon(int size)
{
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres as fractions of the size. The allowed distance from the middle row
            // shrinks from 0.4 at fx 0.2 to 0 at 0.85 and is negative beyond, so the tip needs no
            // test of its own.
            float fx = (float(x) + 0.5f) / float(size), fy = (float(y) + 0.5f) / float(size);
            // Inside the triangle (0.2, 0.1) (0.2, 0.9) (0.85, 0.5).
            if (fx >= 0.2f && std::abs(fy - 0.5f) <= 0.4f * (0.85f - fx) / 0.65f)
                c.Set(x, y, kCream);
        }
    return c;
}

/// An eye: view the picture alone.
Canvas EyeIcon(int size)
{
    Canvas c(size, size);
    float s = float(size);
    c.RoundedRect(s * 0.08f, s * 0.28f, s * 0.84f, s * 0.44f, s * 0.22f, kCream);
    c.Circle(s / 2, s / 2, s * 0.17f, kDusk);
    c.Circle(s / 2, s / 2, s * 0.07f, kCream);
    return c;
}

/// A tick: paid already.
Canvas CheckIcon(int size)
{
    Canvas c(size, size);
    float s = float(size);
    // Two strokes of dots that meet at (0.38, 0.7), the corner of the tick. At size 48 the long
    // stroke's dots are under 3 pixels apart with a radius near 4, so they merge into a line.
    for (int i = 0; i < 12; ++i) {
        float t = float(i) / 11.f;
        c.Circle(s * (0.18f + 0.2f * t), s * (0.5f + 0.2f * t), s * 0.08f, kCream);
        c.Circle(s * (0.38f + 0.42f * t), s * (0.7f - 0.45f * t), s * 0.08f, kCream);
    }
    return c;
}

/// A small wrapped present in a colour, for the gift icons.
Canvas Present(int size, Rgba box, Rgba ribbon)
{
    Canvas c(size, size);
    float s = float(size);
    c.RoundedRect(s * 0.14f, s * 0.36f, s * 0.72f, s * 0.52f, s * 0.06f, box);
    c.RoundedRect(s * 0.1f, s * 0.28f, s * 0.8f, s * 0.16f, s * 0.05f, box);
    c.RoundedRect(s * 0.44f, s * 0.28f, s * 0.12f, s * 0.6f, 2, ribbon);
    c.Circle(s * 0.38f, s * 0.22f, s * 0.1f, ribbon);
    c.Circle(s * 0.62f, s * 0.22f, s * 0.1f, ribbon);
    return c;
}

}

bool WriteMetaAtlases(const std::string& root, const std::string& bundles)
{
    const char* illusts[] = { "cg_arrival", "cg_lamp_repair", "cg_festival", "cg_jiho_baking", "cg_jiho_storm", "cg_jiho_ending",
        "cg_ian_rooftop", "cg_ian_snow", "cg_ian_ending", "cg_rei_pier" };
    std::vector<AtlasPiece> diary, ending, room;
    for (const char* name : illusts) {
        auto pic = Load(bundles + "/illust/Textures/Illust/" + name + ".png");
        if (!pic)
            return false;
        // A 3:4 window from the middle of the 720 × 1280 scene.
        int sh = pic->W * 4 / 3, sy = (pic->H - sh) / 2;
        // A 720 × 1280 scene gives sh 960 and sy 160, cutting 160 rows from both top and bottom.
        diary.push_back({ std::string(name) + "_open", Framed(Cut(*pic, 0, sy, pic->W, sh, 150, 200), kCream), 0 });
        Canvas closed = Framed(Cut(*pic, 0, sy, pic->W, sh, 150, 200, true), kCream);
        // Centres the 64-pixel lock on the 162 × 212 frame: (162 - 64) / 2 = 49 and (212 - 64) / 2
        // = 74.
        DrawLock(closed, 49, 74, 64, 0.85f);
        diary.push_back({ std::string(name) + "_close", closed, 0 });
        // These two scenes also go into the Ending sheet, larger and under other names: 288 × 388
        // becomes 300 × 400 once framed.
        if (std::string(name) == "cg_jiho_ending" || std::string(name) == "cg_ian_ending") {
            std::string file = std::string(name) == "cg_jiho_ending" ? "EP_JIHO_END" : "EP_IAN_END";
            ending.push_back({ file + "_OPEN", Framed(Cut(*pic, 0, sy, pic->W, sh, 288, 388), kAmber), 0 });
            Canvas locked = Framed(Cut(*pic, 0, sy, pic->W, sh, 288, 388, true), kTeal);
            DrawLock(locked, 95, 145, 110, 0.85f);
            ending.push_back({ file + "_CLOSE", locked, 0 });
        }
    }
    // The same outer size and lock position as the framed scenes above, so it can stand in for one
    // without shifting.
    Canvas lockedFrame = Card(162, 212, kDusk, kCream, 14);
    DrawLock(lockedFrame, 49, 74, 64, 0.85f);
    diary.push_back({ "locked_frame", lockedFrame, 0 });
    diary.push_back({ "paper", Card(96, 96, kCream, { 0.85f, 0.78f, 0.70f, 1 }, 22), 30 });
    diary.push_back({ "tab_blank", Pill(160, 90, kTeal), 0 });
    diary.push_back({ "icon_new", Pill(56, 32, { 0.90f, 0.30f, 0.40f, 1 }), 0 });
    Canvas dot(26, 26);
    dot.Circle(13, 13, 12, kCream);
    dot.Circle(13, 13, 9, { 0.90f, 0.20f, 0.28f, 1 });
    diary.push_back({ "red_dot", dot, 0 });
    diary.push_back({ "icon_play", PlayIcon(56), 0 });
    diary.push_back({ "icon_eye", EyeIcon(56), 0 });

    const Rgba discs[] = { kPetal, kTeal, kAmber, { 0.60f, 0.55f, 0.80f, 1 }, { 0.70f, 0.72f, 0.74f, 1 } };
    // Codes 2 to 6 match the five discs in order. Each gets a map face; only 2 to 5 get a diary
    // profile and a pair of tabs.
    for (int code = 2; code <= 6; ++code) {
        auto body = Load(bundles + "/character/Textures/Character/Char_" + std::to_string(code) + "/body_0.png");
        if (!body)
            return false;
        Rgba disc = discs[code - 2];
        room.push_back({ "MAP_FACE_" + std::to_string(code), RoundFace(*body, 180, disc), 0 });
        if (code <= 5) {
            // The window is two thirds of the body's width, centred, and starts at the top row, so
            // it keeps the head and cuts off the lower part.
            int side = body->W * 2 / 3;
            diary.push_back({ "DIARY_PROFILE_" + std::to_string(code),
                Framed(Cut(*body, (body->W - side) / 2, 0, side, side * 5 / 4, 208, 268), disc), 0 });
            char tab[32];
            Canvas off = Pill(160, 90, { 0.80f, 0.76f, 0.72f, 1 });
            // Centres the 76-pixel face on the 160 × 90 pill: (160 - 76) / 2 = 42 and (90 - 76) /
            // 2 = 7. The on tab uses the same spot, so the face does not jump when the tab
            // changes.
            DrawRoundFace(off, *body, 42, 7, 76, disc);
            std::snprintf(tab, sizeof tab, "DIARY_TAB_%02d_OFF", code);
            diary.push_back({ tab, off, 0 });
            Canvas on = Pill(160, 90, { 0.88f, 0.36f, 0.45f, 1 });
            DrawRoundFace(on, *body, 42, 7, 76, disc);
            std::snprintf(tab, sizeof tab, "DIARY_TAB_%02d_ON", code);
            diary.push_back({ tab, on, 0 });
        }
    }
    Canvas blankFace(180, 180);
    blankFace.Circle(90, 90, 90, kCream);
    blankFace.Circle(90, 90, 86, kDusk);
    room.push_back({ "face_blank", blankFace, 0 });
    room.push_back({ "room_card", Card(96, 96, kCream, { 0.82f, 0.76f, 0.88f, 1 }, 26), 34 });
    room.push_back({ "gauge_back", Pill(120, 26, { 0.30f, 0.26f, 0.36f, 0.35f }), 12 });
    Canvas fill(230, 18);
    fill.RoundedRect(0, 0, 230, 18, 9, { 0.90f, 0.30f, 0.45f, 1 });
    room.push_back({ "gauge_fill", fill, 0 });
    room.push_back({ "lock", Lock(180, 0.6f), 0 });
    Canvas sparkle(60, 60);
    sparkle.Glow(30, 30, 28, kAmber);
    sparkle.Circle(30, 30, 8, kCream);
    room.push_back({ "sparkle", sparkle, 0 });
    room.push_back({ "gift_blank", Present(120, { 0.6f, 0.6f, 0.65f, 1 }, kCream), 0 });
    room.push_back({ "shade", Card(96, 96, { 0.1f, 0.1f, 0.15f, 0.55f }, { 0.1f, 0.1f, 0.15f, 0.55f }, 26), 34 });
    room.push_back({ "icon_check", CheckIcon(48), 0 });
    room.push_back({ "210", Present(120, kAmber, kCream), 0 });
    room.push_back({ "211", Present(120, { 0.55f, 0.36f, 0.24f, 1 }, kAmber), 0 });
    room.push_back({ "212", Present(120, kDusk, kTeal), 0 });
    room.push_back({ "213", Present(120, kPetal, kCream), 0 });
    room.push_back({ "214", Present(120, kInk, { 0.75f, 0.70f, 0.95f, 1 }), 0 });

    // Sized like the framed endings, 300 × 400, so the 110-pixel lock is centred at the same (95,
    // 145).
    Canvas none = Card(300, 400, kDusk, kCream, 20);
    DrawLock(none, 95, 145, 110, 0.85f);
    ending.push_back({ "ending_none", none, 0 });
    ending.push_back({ "icon_play", PlayIcon(56), 0 });
    // With alpha 0 the dark disc vanishes and only the padlock is left.
    ending.push_back({ "icon_lock", Lock(60, 0.0f), 0 });
    // Written in this order, stopping at the first failure: if Ending fails, Diary has already
    // been written and Room is not tried.
    return WriteAtlas(root, "Diary", diary) && WriteAtlas(root, "Ending", ending) && WriteAtlas(root, "Room", room);
}

}
