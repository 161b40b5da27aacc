#include "LobbyMetaAtlas.h"
#include "AtlasSheet.h"
#include "Canvas.h"

namespace tools {

namespace {

/// A flat rounded card with a thin rim: mail rows, reward cells, the code field.
Canvas Card(int size, float radius, Rgba rim, Rgba fill)
{
    Canvas c(size, size);
    c.RoundedRect(0, 0, float(size), float(size), radius, rim);
    c.RoundedRect(3, 3, float(size - 6), float(size - 6), radius - 2, fill);
    return c;
}

/// A round badge with a light rim and a shine, the unclaimed-mail mark.
Canvas Dot(int size)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Circle(r, r, r, { 1, 1, 1, 1 });
    c.Circle(r, r, r - 3, { 0.90f, 0.22f, 0.30f, 1 });
    c.Circle(r - r / 3, r - r / 3, r / 4, { 1, 1, 1, 0.45f });
    return c;
}

/// A tick in a rose disc: the claimed overlay of a reward cell.
Canvas Check(int size)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Circle(r, r, r, { 0.20f, 0.16f, 0.26f, 0.55f });
    for (int i = 0; i < 14; ++i)
        c.Circle(float(size) * 0.28f + float(i), float(size) * 0.52f + float(i) * 0.8f, 4, { 1, 1, 1, 1 });
    for (int i = 0; i < 24; ++i)
        c.Circle(float(size) * 0.28f + 14 + float(i), float(size) * 0.52f + 11 - float(i) * 1.1f, 4, { 1, 1, 1, 1 });
    return c;
}

/// A pill bar: the gauge's track and its fill.
Canvas Bar(int w, int h, Rgba fill, Rgba shine)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), float(h) / 2, fill);
    c.RoundedRect(6, 3, float(w - 12), float(h) / 2 - 3, float(h) / 4, shine);
    return c;
}

}

bool WriteLobbyMetaAtlas(const std::string& root)
{
    std::vector<AtlasPiece> pieces = {
        { "meta_card", Card(96, 22, { 0.82f, 0.76f, 0.88f, 1 }, { 1, 0.99f, 0.98f, 1 }), 30 },
        { "meta_cell", Card(64, 14, { 0.93f, 0.72f, 0.78f, 1 }, { 0.99f, 0.94f, 0.95f, 1 }), 20 },
        { "meta_field", Card(64, 16, { 0.45f, 0.40f, 0.62f, 1 }, { 0.97f, 0.96f, 1, 1 }), 20 },
        { "meta_dot", Dot(36), 0 },
        { "meta_check", Check(64), 0 },
        { "meta_gauge_back", Bar(120, 32, { 0.30f, 0.26f, 0.40f, 1 }, { 1, 1, 1, 0.06f }), 15 },
        { "meta_gauge_fill", Bar(120, 32, { 0.88f, 0.36f, 0.45f, 1 }, { 1, 1, 1, 0.25f }), 15 },
        { "btn_ad", [] {
             Canvas c(240, 92);
             c.RoundedRect(0, 2, 240, 90, 45, { 0.22f, 0.40f, 0.66f, 1 });
             c.RoundedRect(3, 3, 234, 84, 42, { 0.36f, 0.58f, 0.86f, 1 });
             c.RoundedRect(10, 6, 220, 38, 21, { 1, 1, 1, 0.18f });
             return c;
         }(), 45 },
    };
    return WriteAtlas(root, "LobbyMeta", pieces);
}

}
