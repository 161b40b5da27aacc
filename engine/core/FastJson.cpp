#include "engine/core/FastJson.h"
#include <cmath>

namespace engine {

void FastJsonCodec<bool>::Read(FastValue v, bool& out, JsonReadContext& ctx)
{
    // Same leniency as the document reader: 0 and 1 written by older tools stand for false and true.
    int64_t n = 0;
    if (v.get_bool().get(out) == simdjson::SUCCESS)
        return;
    if (v.get_int64().get(n) == simdjson::SUCCESS)
        out = n != 0;
    else
        ctx.Fail("expected a boolean");
}

bool FastReadInteger(FastValue v, int64_t min, uint64_t max, int64_t& out, JsonReadContext& ctx)
{
    int64_t s = 0;
    switch (v.type()) {
    case simdjson::dom::element_type::INT64:
        s = v.get_int64().value_unsafe();
        break;
    case simdjson::dom::element_type::DOUBLE: {
        // 3.0 is an integer written by a tool that only knows numbers; 3.5 is not.
        double d = v.get_double().value_unsafe();
        if (d != std::trunc(d)) {
            ctx.Fail("expected an integer");
            return false;
        }
        if (!IntegerFromDouble(d, min, max, s)) {
            ctx.Fail("integer out of range");
            return false;
        }
        out = s;
        return true;
    }
    case simdjson::dom::element_type::UINT64:
        // Only values above the signed 64-bit range arrive here; no field of ours holds those.
        ctx.Fail("integer out of range");
        return false;
    default:
        ctx.Fail("expected an integer");
        return false;
    }
    if (s < min || (s > 0 && uint64_t(s) > max)) {
        ctx.Fail("integer out of range");
        return false;
    }
    out = s;
    return true;
}

bool FastReadNumber(FastValue v, double& out, JsonReadContext& ctx)
{
    if (v.get_double().get(out) == simdjson::SUCCESS)
        return true;
    ctx.Fail("expected a number");
    return false;
}

void FastJsonCodec<std::string>::Read(FastValue v, std::string& out, JsonReadContext& ctx)
{
    std::string_view text;
    if (v.get_string().get(text) == simdjson::SUCCESS)
        out.assign(text);
    else
        ctx.Fail("expected a string");
}

bool FastJsonDocument::Parse(std::string_view text, std::string* error)
{
    m_Root = {};
    auto result = m_Parser.parse(text.data(), text.size(), true);
    if (result.get(m_Root) == simdjson::SUCCESS)
        return true;
    if (error) {
        // simdjson does not say where it stopped; the document reader does, and this is the failure
        // path only, so it pays to ask it.
        std::string located;
        if (!ParseJson(text, &located))
            *error = located;
        else
            *error = simdjson::error_message(result.error());
    }
    m_Root = {};
    return false;
}

}
