/*
 * Builds the messages for failed enumeration conversions: Parse hands LogNoMember the types
 * involved, and TypeName makes them readable. While the count of living BroadcastScopes is above
 * zero, LogNoMember stays silent.
 */
#include "shell/EnumExtension.h"
#include "engine/core/Log.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace game {

std::string EnumExtension::TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void EnumExtension::LogNoMember(const std::type_info& target, std::string_view name, const std::type_info* from)
{
    if (s_Broadcasts > 0)
        return;
    if (name.empty()) {
        engine::Log::Error("EnumExtension::Parse - a value without a member name{} cannot become {}",
            from ? " of " + TypeName(*from) : std::string(), TypeName(target));
        return;
    }
    engine::Log::Error("EnumExtension::Parse - {} has no member {}{}", TypeName(target), name,
        from ? " (from " + TypeName(*from) + ")" : std::string());
}

}
