#pragma once
// What the template loader offers to field codecs while it binds a template: nodes by a path relative
// to the template's root, and components by class name for method bindings.
#include <string_view>

namespace engine {

class Node;
class Component;

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// A node by path relative to the template's root ("" is the root itself); null if none.
    virtual Node* FindNode(std::string_view path) = 0;
    /// The component of that class nearest to the node being bound: on it or an ancestor first, then
    /// anywhere in the template. Null if none.
    virtual Component* FindComponentByClass(std::string_view className) = 0;
};

}
