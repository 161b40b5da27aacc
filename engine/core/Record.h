#pragma once
// Records: plain structs whose fields are their JSON members, listed once with QUILL_RECORD.
//
//   struct ItemQtyData {
//       int32_t ITEM_CODE { 0 };
//       int32_t QTY { 0 };
//       QUILL_RECORD(ItemQtyData, ITEM_CODE, QTY)
//   };
//
// From the list come: ToJson / ToJsonText (compact, members in declaration order), ReadRecord (a fresh
// record: absent members keep their defaults, unknown members are ignored, nested records always exist)
// and MergeRecord (only the members present change). Component classes declare their configurable
// fields with the same visitor (engine/templates), so one list serves records and templates.
// Threads: any thread, each on records of its own; nothing here keeps state between calls (the game
// server's HTTP threads read and write records side by side).
#include "engine/core/Enum.h"
#include "engine/core/ForEach.h"
#include <cmath>
#include <fmt/format.h>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

/// Collects what went wrong while reading JSON into records: each error names the member path.
/// `Resolver` is set by the template loader so that reference fields can name nodes by path.
struct JsonReadContext {
    std::vector<std::string> Errors;
    std::vector<std::string> Path;
    void* Resolver { nullptr };

    void Fail(std::string_view what);
    std::string PathText() const;
    bool Ok() const { return Errors.empty(); }
    /// All errors on one line, for a log message that also names the file.
    std::string Summary() const;
};

/// How one C++ type maps to JSON. Specialise for a type of your own (vectors, colours, references).
template<class T, class Enable = void> struct JsonCodec;

/// How one C++ type is written as JSON text straight into a string (see "Text" below).
template<class T, class Enable = void> struct JsonTextCodec;

template<class T> concept Record = requires { T::kRecordName; };

template<class T> Json ToJson(const T& value) { return JsonCodec<T>::Write(value); }

/// Where JSON text is written: a growing buffer whose appends are inlined (a record of half a
/// megabyte is tens of thousands of small appends).
using JsonTextOut = fmt::memory_buffer;

/// Whether `text` is UTF-8 (what JSON text must be).
bool IsUtf8(std::string_view text);

/// Compact JSON text in declaration order: the bytes of ToJson(value).dump(), written without
/// building the document first (the player's record is saved whole after every change). A string
/// that is not UTF-8 throws nlohmann's type_error 316, as dump() does.
template<class T> std::string ToJsonText(const T& value)
{
    JsonTextOut out;
    JsonTextCodec<T>::Append(out, value);
    // Everything but the strings' bytes is ASCII, so one look at the whole text checks them all.
    if (!IsUtf8({ out.data(), out.size() }))
        return ToJson(value).dump();
    return std::string(out.data(), out.size());
}

/// Reads into `out` changing only the members present in `json` (merge mode).
template<class T> bool MergeRecord(const Json& json, T& out, JsonReadContext& ctx)
{
    size_t before = ctx.Errors.size();
    JsonCodec<T>::Read(json, out, ctx);
    return ctx.Errors.size() == before;
}

template<class T> bool MergeRecord(const Json& json, T& out)
{
    JsonReadContext ctx;
    return MergeRecord(json, out, ctx);
}

/// A fresh record from `json`: every member not given keeps the default of a new record.
template<class T> bool ReadRecord(const Json& json, T& out, JsonReadContext& ctx)
{
    out = T {};
    return MergeRecord(json, out, ctx);
}

template<class T> bool ReadRecord(const Json& json, T& out)
{
    JsonReadContext ctx;
    return ReadRecord(json, out, ctx);
}

/// The one way the engine and the game turn JSON text into a document. It never throws: a syntax
/// error, a number too large for a double (1e999) or nesting deeper than any file of ours is a
/// failure, and `error` then says where ("line 3, column 7: ...").
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

/// A double that is a whole number within [min, max], as an integer; false otherwise (3.5, 3e9 for
/// a 32-bit field, NaN). Both record readers convert through it, never by a bare cast.
bool IntegerFromDouble(double d, int64_t min, uint64_t max, int64_t& out);

// ---- codecs of the built-in types ---------------------------------------------------------------

template<> struct JsonCodec<bool> {
    static Json Write(bool v) { return v; }
    static void Read(const Json& j, bool& v, JsonReadContext& ctx)
    {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int64_t>() != 0;
        else
            ctx.Fail("expected a boolean");
    }
};

template<class T> struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(T v) { return v; }
    static void Read(const Json& j, T& v, JsonReadContext& ctx)
    {
        if (j.is_number_integer()) {
            // Range-checked: a count that does not fit is an error, not a silent wrap.
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                if (u > uint64_t(std::numeric_limits<T>::max()))
                    return ctx.Fail("integer out of range");
                v = T(u);
            } else {
                auto s = j.get<int64_t>();
                if (s < int64_t(std::numeric_limits<T>::min()) || (s > 0 && uint64_t(s) > uint64_t(std::numeric_limits<T>::max())))
                    return ctx.Fail("integer out of range");
                v = T(s);
            }
        } else if (j.is_number_float()) {
            // 3.0 is an integer written by a tool that only knows numbers; 3.5 and 3e9 (for 32 bits) are not.
            int64_t n = 0;
            double d = j.get<double>();
            if (d != std::trunc(d))
                return ctx.Fail("expected an integer");
            if (!IntegerFromDouble(d, int64_t(std::numeric_limits<T>::min()), uint64_t(std::numeric_limits<T>::max()), n))
                return ctx.Fail("integer out of range");
            v = T(n);
        } else {
            ctx.Fail("expected an integer");
        }
    }
};

/// Whether a double is within the range of T; a larger one (1e300 into a float) is an error, not infinity.
template<class T> bool FitsFloatingPoint(double d)
{
    return std::isfinite(d) && d >= double(std::numeric_limits<T>::lowest()) && d <= double(std::numeric_limits<T>::max());
}

template<class T> struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json Write(T v) { return v; }
    static void Read(const Json& j, T& v, JsonReadContext& ctx)
    {
        if (!j.is_number())
            return ctx.Fail("expected a number");
        double d = j.get<double>();
        if (!FitsFloatingPoint<T>(d))
            return ctx.Fail("number out of range");
        v = T(d);
    }
};

template<> struct JsonCodec<std::string> {
    static Json Write(const std::string& v) { return v; }
    static void Read(const Json& j, std::string& v, JsonReadContext& ctx)
    {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ctx.Fail("expected a string");
    }
};

template<> struct JsonCodec<Json> {
    static Json Write(const Json& v) { return v; }
    static void Read(const Json& j, Json& v, JsonReadContext&) { v = j; }
};

/// Named enumerations are stored as their number; a member name is accepted when reading.
template<NamedEnum E> struct JsonCodec<E> {
    static Json Write(E v) { return int64_t(v); }
    static void Read(const Json& j, E& v, JsonReadContext& ctx)
    {
        if (j.is_number_integer()) {
            // Unnamed values pass through, but one that does not fit the enumeration is an error.
            using U = std::underlying_type_t<E>;
            int64_t n = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : j.get<int64_t>();
            if (n < int64_t(std::numeric_limits<U>::min()) || n > int64_t(std::numeric_limits<U>::max()))
                return ctx.Fail("enumeration value out of range");
            v = E(U(n));
        } else if (j.is_string()) {
            if (auto parsed = EnumParse<E>(j.get<std::string>()))
                v = *parsed;
            else
                ctx.Fail("unknown member " + j.get<std::string>());
        } else
            ctx.Fail("expected an enumeration member");
    }
};

template<class T> struct JsonCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& v)
    {
        Json a = Json::array();
        for (auto& e : v)
            a.push_back(JsonCodec<T>::Write(e));
        return a;
    }
    static void Read(const Json& j, std::vector<T>& v, JsonReadContext& ctx)
    {
        if (!j.is_array())
            return ctx.Fail("expected an array");
        // A list is always replaced whole, also in merge mode: elements have no identity to merge by.
        v.clear();
        v.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Path.push_back("[" + std::to_string(i) + "]");
            T element {};
            JsonCodec<T>::Read(j[i], element, ctx);
            v.push_back(std::move(element));
            ctx.Path.pop_back();
        }
    }
};

template<class K, class V> struct JsonCodec<std::map<K, V>> {
    static std::string KeyText(const K& k)
    {
        if constexpr (std::is_same_v<K, std::string>)
            return k;
        else
            return std::to_string(k);
    }
    static Json Write(const std::map<K, V>& m)
    {
        Json o = Json::object();
        for (auto& [k, v] : m)
            o[KeyText(k)] = JsonCodec<V>::Write(v);
        return o;
    }
    static void Read(const Json& j, std::map<K, V>& m, JsonReadContext& ctx)
    {
        if (!j.is_object())
            return ctx.Fail("expected an object");
        m.clear();
        for (auto& [key, value] : j.items()) {
            ctx.Path.push_back(key);
            K k {};
            if constexpr (std::is_same_v<K, std::string>)
                k = key;
            else {
                char* end = nullptr;
                long long n = std::strtoll(key.c_str(), &end, 10);
                if (key.empty() || *end) {
                    ctx.Fail("key is not an integer");
                    ctx.Path.pop_back();
                    continue;
                }
                k = K(n);
            }
            JsonCodec<V>::Read(value, m[k], ctx);
            ctx.Path.pop_back();
        }
    }
};

template<class T> struct JsonCodec<std::optional<T>> {
    static Json Write(const std::optional<T>& v) { return v ? JsonCodec<T>::Write(*v) : Json(nullptr); }
    static void Read(const Json& j, std::optional<T>& v, JsonReadContext& ctx)
    {
        if (j.is_null())
            return v.reset();
        T inner {};
        JsonCodec<T>::Read(j, inner, ctx);
        v = std::move(inner);
    }
};

/// Visits members of a record (or of a component's configuration) for reading.
struct JsonFieldReader {
    const Json& Object;
    JsonReadContext& Ctx;
    template<class F> void operator()(const char* name, F& field) const
    {
        auto it = Object.find(name);
        if (it == Object.end())
            return;
        Ctx.Path.push_back(name);
        JsonCodec<F>::Read(*it, field, Ctx);
        Ctx.Path.pop_back();
    }
};

struct JsonFieldWriter {
    Json& Object;
    template<class F> void operator()(const char* name, const F& field) const { Object[name] = JsonCodec<F>::Write(field); }
};

template<Record T> struct JsonCodec<T> {
    static Json Write(const T& v)
    {
        Json o = Json::object();
        T::VisitFields(v, JsonFieldWriter { o });
        return o;
    }
    static void Read(const Json& j, T& v, JsonReadContext& ctx)
    {
        if (!j.is_object())
            return ctx.Fail("expected an object");
        T::VisitFields(v, JsonFieldReader { j, ctx });
    }
};

// ---- Text: compact JSON written straight into a buffer ----------------------------------------
// The same bytes as JsonCodec<T>::Write(v).dump(): members in declaration order, strings escaped as
// nlohmann escapes them, numbers in its digits. A type without a text form of its own here
// (floating-point numbers, colours, references, the story's step lists) is written through its
// JsonCodec, so a JSON form is still declared once.

/// `text` as a JSON string, quoted and escaped (its bytes are not checked for UTF-8 here).
void AppendJsonString(JsonTextOut& out, std::string_view text);
void AppendJsonInteger(JsonTextOut& out, int64_t n);
void AppendJsonInteger(JsonTextOut& out, uint64_t n);

inline void AppendJsonText(JsonTextOut& out, std::string_view text) { out.append(text.data(), text.data() + text.size()); }

template<class T, class Enable> struct JsonTextCodec {
    static void Append(JsonTextOut& out, const T& v) { AppendJsonText(out, JsonCodec<T>::Write(v).dump()); }
};

template<> struct JsonTextCodec<bool> {
    static void Append(JsonTextOut& out, bool v) { AppendJsonText(out, v ? "true" : "false"); }
};

template<class T> struct JsonTextCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Append(JsonTextOut& out, T v)
    {
        if constexpr (std::is_signed_v<T>)
            AppendJsonInteger(out, int64_t(v));
        else
            AppendJsonInteger(out, uint64_t(v));
    }
};

template<> struct JsonTextCodec<std::string> {
    static void Append(JsonTextOut& out, const std::string& v) { AppendJsonString(out, v); }
};

template<> struct JsonTextCodec<Json> {
    static void Append(JsonTextOut& out, const Json& v) { AppendJsonText(out, v.dump()); }
};

template<NamedEnum E> struct JsonTextCodec<E> {
    static void Append(JsonTextOut& out, E v) { AppendJsonInteger(out, int64_t(v)); }
};

template<class T> struct JsonTextCodec<std::vector<T>> {
    static void Append(JsonTextOut& out, const std::vector<T>& v)
    {
        out.push_back('[');
        for (size_t i = 0; i < v.size(); ++i) {
            if (i)
                out.push_back(',');
            JsonTextCodec<T>::Append(out, v[i]);
        }
        out.push_back(']');
    }
};

template<class K, class V> struct JsonTextCodec<std::map<K, V>> {
    static void Append(JsonTextOut& out, const std::map<K, V>& m)
    {
        out.push_back('{');
        bool first = true;
        for (auto& entry : m) {
            if (!first)
                out.push_back(',');
            first = false;
            AppendJsonString(out, JsonCodec<std::map<K, V>>::KeyText(entry.first));
            out.push_back(':');
            JsonTextCodec<V>::Append(out, entry.second);
        }
        out.push_back('}');
    }
};

template<class T> struct JsonTextCodec<std::optional<T>> {
    static void Append(JsonTextOut& out, const std::optional<T>& v)
    {
        if (v)
            JsonTextCodec<T>::Append(out, *v);
        else
            AppendJsonText(out, "null");
    }
};

/// Visits the members of a record and writes each as "name":value. Member names are C++ names, which
/// never need an escape.
struct JsonTextFieldWriter {
    JsonTextOut& Out;
    bool First { true };
    template<class F> void operator()(const char* name, const F& field)
    {
        if (!First)
            Out.push_back(',');
        First = false;
        Out.push_back('"');
        AppendJsonText(Out, name);
        AppendJsonText(Out, "\":");
        JsonTextCodec<F>::Append(Out, field);
    }
};

template<Record T> struct JsonTextCodec<T> {
    static void Append(JsonTextOut& out, const T& v)
    {
        out.push_back('{');
        T::VisitFields(v, JsonTextFieldWriter { out });
        out.push_back('}');
    }
};

}

#define QUILL_RECORD_FIELD_(f) visit(#f, self.f);
/// Lists a record's JSON members once, in declaration order.
#define QUILL_RECORD(Type, ...)                                                          \
    static constexpr const char* kRecordName = #Type;                                    \
    template<class QuillSelf_, class QuillVisit_>                                        \
    static void VisitFields(QuillSelf_& self, QuillVisit_&& visit)                       \
    {                                                                                    \
        QUILL_FOR_EACH(QUILL_RECORD_FIELD_, __VA_ARGS__)                                 \
    }                                                                                    \
    bool operator==(const Type&) const = default;
