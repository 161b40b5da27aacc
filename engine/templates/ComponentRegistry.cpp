/*
 * Keeps component classes in one name-keyed map that registrars fill and templates search; the
 * first class under a name stays.
 */
#include "engine/templates/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentClass, std::less<>>& Classes()
{
    // Built on first use, so registrars that run during static initialization can add to it.
    static std::map<std::string, ComponentClass, std::less<>> classes;
    return classes;
}
}

void ComponentRegistry::Register(ComponentClass cls)
{
    auto name = cls.Name;
    if (!Classes().emplace(name, std::move(cls)).second)
        Log::Error("ComponentRegistry::Register - {} is registered twice", name);
}

const ComponentClass* ComponentRegistry::Find(std::string_view name)
{
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

}
