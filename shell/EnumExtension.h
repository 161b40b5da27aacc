#pragma once
// Conversion of enumeration values by member name: how a layer turns a notification code of any
// enumeration into its own kNOTIFY.
#include "engine/core/Enum.h"
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

class EnumExtension {
public:
    /// The member of T with the code's member name; a code of T itself is returned as it is. None
    /// (and an error naming both enumerations) when T has no member of that name.
    template<engine::NamedEnum T> static std::optional<T> Parse(const engine::EnumCode& code)
    {
        if (code.Is<T>())
            return T(code.Value());
        if (auto member = code.As<T>())
            return member;
        LogNoMember(typeid(T), code.Name(), code.Type());
        return std::nullopt;
    }
    /// A value of any named enumeration, by its member name (as above).
    template<engine::NamedEnum T, engine::NamedEnum E> static std::optional<T> Parse(E value)
    {
        return Parse<T>(engine::EnumCode(value));
    }
    /// The number as a value of T, named or not (values outside the members pass through the game).
    template<engine::NamedEnum T> static T Parse(int value) { return T(value); }
    /// The member of T named by the text; none (and an error) when T has no such member.
    template<engine::NamedEnum T> static std::optional<T> Parse(std::string_view name)
    {
        if (auto member = engine::EnumParse<T>(name))
            return member;
        LogNoMember(typeid(T), name, nullptr);
        return std::nullopt;
    }

    /// Whether T has a member of that number.
    template<engine::NamedEnum T> static bool IsDefined(int value) { return engine::EnumIsNamed(T(value)); }
    /// Whether T has a member of the code's name (of its number when the code is of T itself).
    template<engine::NamedEnum T> static bool IsDefined(const engine::EnumCode& code)
    {
        return code.Is<T>() ? engine::EnumIsNamed(T(code.Value())) : code.As<T>().has_value();
    }
    template<engine::NamedEnum T, engine::NamedEnum E> static bool IsDefined(E value)
    {
        return IsDefined<T>(engine::EnumCode(value));
    }

    /// The readable name of a C++ type ("game::UITopBar::kNOTIFY"), for messages.
    static std::string TypeName(const std::type_info& type);

private:
    static void LogNoMember(const std::type_info& target, std::string_view name, const std::type_info* from);

public:
    /// While one lives, a code that a receiver has no member for is no error: a broadcast to every
    /// open layer reaches many that have nothing to do with it (GameManager::NotifyAll).
    class BroadcastScope {
    public:
        BroadcastScope() { ++s_Broadcasts; }
        ~BroadcastScope() { --s_Broadcasts; }
        BroadcastScope(const BroadcastScope&) = delete;
        BroadcastScope& operator=(const BroadcastScope&) = delete;
    };

private:
    static inline int s_Broadcasts = 0;
};

}
