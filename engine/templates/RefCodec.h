#pragma once
// Template fields that refer to a node or component of the same template, written as a path relative to
// the template's root: "m_Label": "Panel/Title" (the node's component of the field's type).
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/templates/ReferenceResolver.h"

namespace engine {

template<class T> struct JsonCodec<Ref<T>> {
    static Json Write(const Ref<T>& r)
    {
        if constexpr (std::is_same_v<T, Node>)
            return r ? Json(r->Path()) : Json(nullptr);
        else
            return r ? Json(r->GetNode()->Path()) : Json(nullptr);
    }
    static void Read(const Json& j, Ref<T>& r, JsonReadContext& ctx)
    {
        if (j.is_null())
            return r.Reset();
        if (!j.is_string())
            return ctx.Fail("expected a node path");
        auto* resolver = static_cast<ReferenceResolver*>(ctx.Resolver);
        if (!resolver)
            return ctx.Fail("a reference can only be bound inside a template");
        std::string path = j.get<std::string>();
        Node* node = resolver->FindNode(path);
        if (!node)
            return ctx.Fail("no node at path \"" + path + "\"");
        if constexpr (std::is_same_v<T, Node>)
            r = node;
        else {
            T* component = node->GetComponent<T>();
            if (!component)
                return ctx.Fail("node \"" + path + "\" has no " + std::string(T::kClassName));
            r = component;
        }
    }
};

}
