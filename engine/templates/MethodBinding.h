#pragma once
// A component method named in a template ("UILobby.OnTouchEnterStory"), resolved to a live component
// when the template is instantiated. Holding the component as a Ref, it does nothing once that is gone.
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include <string>

namespace engine {

struct MethodBinding {
    std::string Target;
    Ref<Component> Receiver;
    BoundMethod Method { nullptr };

    bool IsBound() const { return Method && Receiver; }
    /// Calls the method if its component still exists; returns whether it did.
    bool Invoke() const;
    bool operator==(const MethodBinding& o) const { return Target == o.Target; }
};

template<> struct JsonCodec<MethodBinding> {
    static Json Write(const MethodBinding& b) { return b.Target; }
    /// Resolves through the template loader's resolver when there is one.
    static void Read(const Json& j, MethodBinding& b, JsonReadContext& ctx);
};

}
