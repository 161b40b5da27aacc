#pragma once
// Enumerations with member names both ways. QUILL_ENUM(kTAG, UIRoot, MainCamera) declares
// `enum class kTAG { UIRoot, MainCamera }` and its member table; EnumName, EnumParse and EnumCode work
// on any enumeration declared so. Values outside the named members are legal and simply have no name.
#include "engine/core/ForEach.h"
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <typeinfo>

namespace engine {

struct EnumMember {
    std::string_view Name;
    int64_t Value;
};

/// Specialised for every enumeration declared with the macros (found by argument-dependent lookup).
template<class E> concept NamedEnum = requires(E e) { QuillEnumMembers(e); };

template<NamedEnum E> std::span<const EnumMember> EnumMembers() { return QuillEnumMembers(E {}); }

template<NamedEnum E> std::string_view EnumName(E value)
{
    for (auto& m : EnumMembers<E>())
        if (m.Value == int64_t(value))
            return m.Name;
    return {};
}

template<NamedEnum E> std::optional<E> EnumParse(std::string_view name)
{
    for (auto& m : EnumMembers<E>())
        if (m.Name == name)
            return E(m.Value);
    return std::nullopt;
}

/// Whether the value is one of the named members (values outside pass through the game untouched).
template<NamedEnum E> bool EnumIsNamed(E value) { return !EnumName(value).empty(); }

/// A value of any named enumeration, carried without its type: the enumeration's identity, the member
/// name and the number. Receivers convert it into their own enumeration by member name.
class EnumCode {
public:
    EnumCode() = default;
    template<NamedEnum E> EnumCode(E value)
        : m_Type(&typeid(E)), m_Name(EnumName(value)), m_Value(int64_t(value)) { }

    bool IsEmpty() const { return m_Type == nullptr; }
    const std::type_info* Type() const { return m_Type; }
    std::string_view Name() const { return m_Name; }
    int64_t Value() const { return m_Value; }
    template<NamedEnum E> bool Is() const { return m_Type && *m_Type == typeid(E); }
    /// The member of E with this code's name; none if E has no member of that name.
    template<NamedEnum E> std::optional<E> As() const { return EnumParse<E>(m_Name); }

private:
    const std::type_info* m_Type { nullptr };
    std::string_view m_Name;
    int64_t m_Value { 0 };
};

}

#define QUILL_ENUM_NAME_(m) m,
#define QUILL_ENUM_MEMBER_(m) ::engine::EnumMember { #m, int64_t(QuillEnumSelf_::m) },
#define QUILL_ENUM_VNAME_I_(m, v) m = v,
#define QUILL_ENUM_VNAME_(p) QUILL_ENUM_VNAME_I_ p
#define QUILL_ENUM_VMEMBER_I_(m, v) ::engine::EnumMember { #m, int64_t(v) },
#define QUILL_ENUM_VMEMBER_(p) QUILL_ENUM_VMEMBER_I_ p

#define QUILL_ENUM_DECLARE_(Linkage, Name, NameMacro, MemberMacro, ...)                            \
    enum class Name : int32_t { QUILL_FOR_EACH(NameMacro, __VA_ARGS__) };                         \
    [[maybe_unused]] Linkage std::span<const ::engine::EnumMember> QuillEnumMembers(Name)          \
    {                                                                                              \
        using QuillEnumSelf_ [[maybe_unused]] = Name;                                              \
        static const ::engine::EnumMember kMembers[] = { QUILL_FOR_EACH(MemberMacro, __VA_ARGS__) }; \
        return kMembers;                                                                           \
    }

/// At namespace scope: members numbered from 0.
#define QUILL_ENUM(Name, ...) QUILL_ENUM_DECLARE_(inline, Name, QUILL_ENUM_NAME_, QUILL_ENUM_MEMBER_, __VA_ARGS__)
/// At namespace scope, with values: QUILL_ENUM_VALUES(kITEM, (CASH, 200), (HINT, 201)).
#define QUILL_ENUM_VALUES(Name, ...) QUILL_ENUM_DECLARE_(inline, Name, QUILL_ENUM_VNAME_, QUILL_ENUM_VMEMBER_, __VA_ARGS__)
/// Inside a class (`UITopBar::kNOTIFY`): members numbered from 0.
#define QUILL_NESTED_ENUM(Name, ...) QUILL_ENUM_DECLARE_(friend, Name, QUILL_ENUM_NAME_, QUILL_ENUM_MEMBER_, __VA_ARGS__)
/// Inside a class, with values.
#define QUILL_NESTED_ENUM_VALUES(Name, ...) QUILL_ENUM_DECLARE_(friend, Name, QUILL_ENUM_VNAME_, QUILL_ENUM_VMEMBER_, __VA_ARGS__)
