/*
 * Reads bounded arrays of numbers and decodes hex colours for the math codecs. Both functions
 * check the whole input before writing, so a failure leaves the caller's value unchanged.
 */
#include "engine/core/MathJson.h"
#include <fmt/format.h>

namespace engine {

bool ReadFloats(const Json& j, float* out, size_t min, size_t max, JsonReadContext& ctx)
{
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Fail(min == max ? fmt::format("expected an array of {} numbers", min) : fmt::format("expected an array of {} to {} numbers", min, max));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Fail("expected an array of numbers");
            return false;
        }
    }
    // Writes only as many floats as the array holds, so the caller's presets survive for the rest:
    // a Vec3 read from two numbers keeps its z.
    for (size_t i = 0; i < j.size(); ++i)
        out[i] = j[i].get<float>();
    return true;
}

static int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view text, Color& out)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t v[4] { 0, 0, 0, 255 };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // In "FF8000", i = 2 reads "80" and stores 8 * 16 + 0 = 128 in v[1].
        v[i / 2] = uint8_t(hi * 16 + lo);
    }
    out = Color::FromRGBA8(v[0], v[1], v[2], v[3]);
    return true;
}

}
