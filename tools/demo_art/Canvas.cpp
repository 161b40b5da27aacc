#include "Canvas.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tools {

Canvas::Canvas(int width, int height)
    : m_Width(width)
    , m_Height(height)
    , m_Pixels(size_t(width) * size_t(height), Rgba { 0, 0, 0, 0 })
{
}

void Canvas::Clear(Rgba c) { std::fill(m_Pixels.begin(), m_Pixels.end(), c); }

void Canvas::Blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || coverage <= 0)
        return;
    Rgba& d = m_Pixels[size_t(y) * m_Width + x];
    float a = c.a * std::min(coverage, 1.f);
    float out = a + d.a * (1 - a);
    if (out <= 0)
        return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    for (int j = 0; j < h; ++j) {
        float t = h > 1 ? float(j) / float(h - 1) : 0.f;
        Rgba c { top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
            top.a + (bottom.a - top.a) * t };
        for (int i = 0; i < w; ++i)
            Blend(x + i, y + j, c, 1);
    }
}

void Canvas::RoundedRect(float x, float y, float w, float h, float radius, Rgba c)
{
    radius = std::min({ radius, w / 2, h / 2 });
    for (int j = int(std::floor(y)); j < int(std::ceil(y + h)); ++j)
        for (int i = int(std::floor(x)); i < int(std::ceil(x + w)); ++i) {
            // Signed distance to the rounded box, sampled at the pixel centre.
            float px = i + 0.5f - (x + w / 2), py = j + 0.5f - (y + h / 2);
            float qx = std::fabs(px) - (w / 2 - radius), qy = std::fabs(py) - (h / 2 - radius);
            float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
            Blend(i, j, c, std::clamp(0.5f - outside, 0.f, 1.f));
        }
}

void Canvas::Circle(float cx, float cy, float radius, Rgba c)
{
    for (int j = int(cy - radius - 1); j <= int(cy + radius + 1); ++j)
        for (int i = int(cx - radius - 1); i <= int(cx + radius + 1); ++i) {
            float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy) - radius;
            Blend(i, j, c, std::clamp(0.5f - d, 0.f, 1.f));
        }
}

void Canvas::Glow(float cx, float cy, float radius, Rgba c)
{
    for (int j = int(cy - radius); j <= int(cy + radius); ++j)
        for (int i = int(cx - radius); i <= int(cx + radius); ++i) {
            float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy) / radius;
            float a = std::clamp(1 - d, 0.f, 1.f);
            Blend(i, j, c, a * a);
        }
}

void Canvas::Set(int x, int y, Rgba c)
{
    if (x >= 0 && y >= 0 && x < m_Width && y < m_Height)
        m_Pixels[size_t(y) * m_Width + x] = c;
}

void Canvas::Blit(const Canvas& from, int x, int y)
{
    for (int j = 0; j < from.m_Height; ++j)
        for (int i = 0; i < from.m_Width; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < m_Width && y + j < m_Height)
                m_Pixels[size_t(y + j) * m_Width + x + i] = from.m_Pixels[size_t(j) * from.m_Width + i];
}

bool Canvas::SavePng(const std::string& path) const
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    for (int j = 0; j < m_Height; ++j) {
        auto* row = static_cast<uint8_t*>(s->pixels) + j * s->pitch;
        for (int i = 0; i < m_Width; ++i) {
            const Rgba& p = m_Pixels[size_t(j) * m_Width + i];
            auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
            row[i * 4 + 0] = to8(p.r);
            row[i * 4 + 1] = to8(p.g);
            row[i * 4 + 2] = to8(p.b);
            row[i * 4 + 3] = to8(p.a);
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}
