#pragma once
// Calling what listens to a widget event: the std::function listeners code added, then the component
// methods a template bound. Both lists are copied first, because a listener may add listeners or
// destroy the widget's node while they are walked.
#include "engine/templates/MethodBinding.h"
#include <functional>
#include <vector>

namespace engine {

template<class... A, class... Args>
void CallListeners(const std::vector<std::function<void(A...)>>& listeners, const std::vector<MethodBinding>& bindings, const Args&... args)
{
    auto calls = listeners;
    auto bound = bindings;
    for (auto& f : calls)
        if (f)
            f(args...);
    for (auto& b : bound)
        b.Invoke();
}

}
