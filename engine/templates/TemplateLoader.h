#pragma once
// Builds node trees from templates: JSON files in the resource folder at their path plus ".json"
// ("Prefabs/UI/Popup/UIPopup" → "Prefabs/UI/Popup/UIPopup.json"); the format is in README.md.
// Every node and component is created and every field bound (references and method bindings
// resolved) before the tree is attached anywhere, so each Awake sees its configuration. A template
// with any problem yields nothing: no node, no hook run, one logged error per problem.
// Parsed templates are cached by path; the cache belongs to the main thread, like the scene.
#include "engine/core/Record.h"
#include "engine/scene/Node.h"
#include <memory>
#include <string_view>

namespace engine {

class TemplateLoader {
public:
    /// A detached tree (in no scene, so no hook has run); null if the template has a problem.
    /// Nodes without a "layer" take layer 0 at the root and their parent's below it.
    static std::unique_ptr<Node> Instantiate(std::string_view path);
    /// The tree put under `parent` (the root of a scene too: &scene.Root()); attaching runs Awake and
    /// OnEnable when the parent is active in a scene. A root without a "layer" takes the parent's.
    /// Returns the new node, owned by the parent, or null.
    static Node* Instantiate(std::string_view path, Node* parent);
    /// As Instantiate(path, parent), returning the root's component T; a root without one is an error
    /// and nothing is attached.
    template<class T> static T* InstantiateWith(std::string_view path, Node* parent)
    {
        return static_cast<T*>(InstantiateWith(path, parent, T::kClassName,
            [](const Node& n) -> Component* { return n.GetComponent<T>(); }));
    }

    /// A detached tree from a template document that is not a file (tests, tools); `nameForErrors`
    /// stands for the file name in messages. Nested templates still come from the resource folder.
    static std::unique_ptr<Node> InstantiateFromJson(const Json& document, std::string_view nameForErrors);

    /// Parses and caches a template without building it (a pool warming up); false if it has a problem.
    static bool Preload(std::string_view path);
    /// Forgets every parsed template; the next instantiation reads the files again.
    static void ClearCache();

    /// Deepest chain of nested templates accepted; deeper is reported as a probable cycle.
    static constexpr int kMaxNesting = 16;

private:
    static Component* InstantiateWith(std::string_view path, Node* parent, std::string_view className,
        Component* (*find)(const Node&));
};

}
