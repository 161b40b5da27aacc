#include "engine/templates/MethodBinding.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/ReferenceResolver.h"

namespace engine {

bool MethodBinding::Invoke() const
{
    Component* c = Receiver.Get();
    if (!c || !Method)
        return false;
    Method(*c);
    return true;
}

void JsonCodec<MethodBinding>::Read(const Json& j, MethodBinding& b, JsonReadContext& ctx)
{
    b = {};
    // null leaves the event unbound, as a template that wants no handler writes it.
    if (j.is_null())
        return;
    if (!j.is_string())
        return ctx.Fail("expected \"Class.Method\"");
    b.Target = j.get<std::string>();
    auto dot = b.Target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == b.Target.size())
        return ctx.Fail("expected \"Class.Method\", got \"" + b.Target + "\"");
    std::string_view cls = std::string_view(b.Target).substr(0, dot);
    std::string_view method = std::string_view(b.Target).substr(dot + 1);
    auto* resolver = static_cast<ReferenceResolver*>(ctx.Resolver);
    if (!resolver)
        return; // read outside a template: keep the name only
    // The method is looked up in the named class (bases included), so "Widget.Refresh" may bind to a
    // Sprite: the receiver only has to be an instance of that class.
    const ComponentClass* info = ComponentRegistry::Find(cls);
    if (!info)
        return ctx.Fail("unknown class " + std::string(cls) + " in " + b.Target);
    auto it = info->Methods.find(method);
    if (it == info->Methods.end())
        return ctx.Fail("unknown method " + b.Target);
    Component* receiver = resolver->FindComponentByClass(cls);
    if (!receiver)
        return ctx.Fail("no component " + std::string(cls) + " in the template for " + b.Target);
    b.Receiver = receiver;
    b.Method = it->second;
}

}
