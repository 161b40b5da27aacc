#pragma once
// A fast reader of large JSON files into records (whole story scripts and tables, read before the first
// frame that needs them). It parses with simdjson and fills records through the same field list as
// Record.h (QUILL_RECORD's VisitFields), so a record's members are declared once for both readers.
// Reading follows ReadRecord exactly: absent members keep their defaults, unknown members are ignored,
// nested records always exist, and every type mismatch is an error naming the member path.
// Threads: any thread, each on documents and records of its own (a document has its own parser).
//
// A type with a JSON form of its own specialises FastJsonCodec<T> next to its JsonCodec<T>.
#include "engine/core/Record.h"
#include <fmt/format.h>
#include <simdjson.h>

namespace engine {

using FastValue = simdjson::dom::element;

template<class T, class Enable = void> struct FastJsonCodec;

template<> struct FastJsonCodec<bool> {
    static void Read(FastValue v, bool& out, JsonReadContext& ctx);
};

/// Integers are range-checked: a count that does not fit is an error, not a silent wrap.
bool FastReadInteger(FastValue v, int64_t min, uint64_t max, int64_t& out, JsonReadContext& ctx);

template<class T> struct FastJsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(FastValue v, T& out, JsonReadContext& ctx)
    {
        int64_t n = 0;
        if (FastReadInteger(v, int64_t(std::numeric_limits<T>::min()), uint64_t(std::numeric_limits<T>::max()), n, ctx))
            out = T(n);
    }
};

bool FastReadNumber(FastValue v, double& out, JsonReadContext& ctx);

template<class T> struct FastJsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(FastValue v, T& out, JsonReadContext& ctx)
    {
        double d = 0;
        if (!FastReadNumber(v, d, ctx))
            return;
        if (FitsFloatingPoint<T>(d))
            out = T(d);
        else
            ctx.Fail("number out of range");
    }
};

template<> struct FastJsonCodec<std::string> {
    static void Read(FastValue v, std::string& out, JsonReadContext& ctx);
};

/// Named enumerations: their number (any value of the underlying type, named or not) or a member name.
template<NamedEnum E> struct FastJsonCodec<E> {
    static void Read(FastValue v, E& out, JsonReadContext& ctx)
    {
        using U = std::underlying_type_t<E>;
        std::string_view name;
        if (v.get_string().get(name) == simdjson::SUCCESS) {
            if (auto parsed = EnumParse<E>(name))
                out = *parsed;
            else
                ctx.Fail("unknown member " + std::string(name));
            return;
        }
        int64_t n = 0;
        if (FastReadInteger(v, int64_t(std::numeric_limits<U>::min()), uint64_t(std::numeric_limits<U>::max()), n, ctx))
            out = E(U(n));
    }
};

template<class T> struct FastJsonCodec<std::vector<T>> {
    static void Read(FastValue v, std::vector<T>& out, JsonReadContext& ctx)
    {
        simdjson::dom::array array;
        if (v.get_array().get(array) != simdjson::SUCCESS)
            return ctx.Fail("expected an array");
        out.clear();
        out.reserve(array.size());
        size_t index = 0;
        for (FastValue element : array) {
            ctx.Path.push_back("[" + std::to_string(index++) + "]");
            FastJsonCodec<T>::Read(element, out.emplace_back(), ctx);
            ctx.Path.pop_back();
        }
    }
};

template<class T> struct FastJsonCodec<std::optional<T>> {
    static void Read(FastValue v, std::optional<T>& out, JsonReadContext& ctx)
    {
        if (v.is_null())
            return out.reset();
        FastJsonCodec<T>::Read(v, out.emplace(), ctx);
    }
};

/// Visits the members of a record and reads those present in the object.
struct FastFieldReader {
    simdjson::dom::object Object;
    JsonReadContext& Ctx;
    template<class F> void operator()(const char* name, F& field) const
    {
        FastValue member;
        if (Object.at_key(name).get(member) != simdjson::SUCCESS)
            return;
        Ctx.Path.push_back(name);
        FastJsonCodec<F>::Read(member, field, Ctx);
        Ctx.Path.pop_back();
    }
};

template<Record T> struct FastJsonCodec<T> {
    static void Read(FastValue v, T& out, JsonReadContext& ctx)
    {
        simdjson::dom::object object;
        if (v.get_object().get(object) != simdjson::SUCCESS)
            return ctx.Fail("expected an object");
        T::VisitFields(out, FastFieldReader { object, ctx });
    }
};

/// One parsed JSON text. Values taken from Root() live as long as this document.
class FastJsonDocument {
public:
    /// Parses `text`; on failure `error` says where ("line 3, column 7: ...") and Root() is null.
    bool Parse(std::string_view text, std::string* error = nullptr);
    FastValue Root() const { return m_Root; }

private:
    simdjson::dom::parser m_Parser;
    FastValue m_Root;
};

/// Reads a JSON array whose every element is one record T into `out` (replaced whole). On failure
/// `out` is left empty and `error` names the position: a parse error by line and column, a wrong
/// element by its index and member path ("element 4: SCRIPT.SPEED: expected a number").
template<Record T> bool FastReadRecordArray(std::string_view text, std::vector<T>& out, std::string* error = nullptr)
{
    out.clear();
    FastJsonDocument document;
    if (!document.Parse(text, error))
        return false;
    simdjson::dom::array array;
    if (document.Root().get_array().get(array) != simdjson::SUCCESS) {
        if (error)
            *error = "the text is not a JSON array";
        return false;
    }
    out.reserve(array.size());
    JsonReadContext ctx;
    size_t index = 0;
    for (FastValue element : array) {
        FastJsonCodec<T>::Read(element, out.emplace_back(), ctx);
        if (!ctx.Ok()) {
            if (error)
                *error = fmt::format("element {}: {}", index, ctx.Summary());
            out.clear();
            return false;
        }
        ++index;
    }
    return true;
}

}
