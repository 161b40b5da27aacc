#pragma once
// JSON forms of the math types, for templates and records: vectors as [x, y(, z)], colours as
// "#RRGGBB" / "#RRGGBBAA" or [r, g, b(, a)] in 0..1, rectangles as [x, y, w, h].
#include "engine/core/Math.h"
#include "engine/core/Record.h"

namespace engine {

bool ReadFloats(const Json& j, float* out, size_t min, size_t max, JsonReadContext& ctx);
/// Parses "#RRGGBB" or "#RRGGBBAA" (also without '#').
bool ParseHexColor(std::string_view text, Color& out);

template<> struct JsonCodec<Vec2> {
    static Json Write(Vec2 v) { return Json::array({ v.x, v.y }); }
    static void Read(const Json& j, Vec2& v, JsonReadContext& ctx) { ReadFloats(j, &v.x, 2, 2, ctx); }
};

template<> struct JsonCodec<Vec3> {
    static Json Write(Vec3 v) { return Json::array({ v.x, v.y, v.z }); }
    static void Read(const Json& j, Vec3& v, JsonReadContext& ctx)
    {
        float f[3] { v.x, v.y, v.z };
        if (ReadFloats(j, f, 2, 3, ctx))
            v = { f[0], f[1], f[2] };
    }
};

template<> struct JsonCodec<Rect> {
    static Json Write(Rect r) { return Json::array({ r.x, r.y, r.w, r.h }); }
    static void Read(const Json& j, Rect& r, JsonReadContext& ctx) { ReadFloats(j, &r.x, 4, 4, ctx); }
};

template<> struct JsonCodec<Color> {
    static Json Write(Color c) { return Json::array({ c.r, c.g, c.b, c.a }); }
    static void Read(const Json& j, Color& c, JsonReadContext& ctx)
    {
        if (j.is_string()) {
            if (!ParseHexColor(j.get<std::string>(), c))
                ctx.Fail("expected a colour like #RRGGBB or #RRGGBBAA");
            return;
        }
        float f[4] { c.r, c.g, c.b, 1.f };
        if (ReadFloats(j, f, 3, 4, ctx))
            c = { f[0], f[1], f[2], f[3] };
    }
};

}
