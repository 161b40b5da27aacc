#pragma once
// Component classes by name, for templates: how to create one, read its configured fields and find
// its bindable methods. A class is registered once, in its .cpp, with QUILL_REGISTER_COMPONENT.
#include "engine/core/Record.h"
#include "engine/scene/Component.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct ComponentClass {
    std::string Name;
    std::unique_ptr<Component> (*Create)() { nullptr };
    /// Whether a live component is of this class or derives from it ("Widget" matches a Sprite).
    bool (*IsInstance)(const Component&) { nullptr };
    /// Reads the members of `json` into the component's fields; unknown members go to `unknown`.
    void (*ReadFields)(Component&, const Json&, JsonReadContext&, std::vector<std::string>& unknown) { nullptr };
    std::map<std::string, BoundMethod, std::less<>> Methods;
};

class ComponentRegistry {
public:
    static void Register(ComponentClass cls);
    static const ComponentClass* Find(std::string_view name);
    /// The class of a live component (registered by its own name), or null.
    static const ComponentClass* Of(const Component& component) { return Find(component.ClassName()); }
    /// Members of a component's JSON that the template loader reads itself, not fields of the class.
    static bool IsLoaderMember(std::string_view key) { return key == "class" || key == "enabled"; }
};

/// Records which members a field visitor consumed, so the rest can be reported as unknown.
struct ConsumingFieldReader {
    const Json& Object;
    JsonReadContext& Ctx;
    std::set<std::string, std::less<>>& Seen;
    template<class F> void operator()(const char* name, F& field) const
    {
        Seen.insert(name);
        JsonFieldReader { Object, Ctx }(name, field);
    }
};

template<class T> struct ComponentRegistrar {
    ComponentRegistrar()
    {
        ComponentClass cls;
        cls.Name = std::string(T::kClassName);
        cls.Create = [] { return std::unique_ptr<Component>(new T()); };
        cls.IsInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        cls.ReadFields = [](Component& c, const Json& json, JsonReadContext& ctx, std::vector<std::string>& unknown) {
            std::set<std::string, std::less<>> seen;
            T::VisitFields(static_cast<T&>(c), ConsumingFieldReader { json, ctx, seen });
            for (auto& [key, value] : json.items())
                if (!seen.count(key) && !ComponentRegistry::IsLoaderMember(key))
                    unknown.push_back(key);
        };
        T::VisitMethods([&](const char* name, BoundMethod m) { cls.Methods.emplace(name, m); });
        ComponentRegistry::Register(std::move(cls));
    }
};

}

// Numbered by __COUNTER__, not the line: files compiled together in one unit may register on the same line.
#define QUILL_REGISTER_COMPONENT(Type) \
    static ::engine::ComponentRegistrar<Type> QUILL_PP_CAT(s_QuillRegistrar_, __COUNTER__);
