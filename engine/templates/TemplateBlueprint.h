#pragma once
// A template read once from its JSON into a ready-to-build form: the node tree with each component's
// class already looked up and its members kept for binding. The loader caches blueprints by path and
// builds as many node trees from one as a pool wants. Nested templates are copied in when read.
#include "engine/core/Math.h"
#include "engine/core/Record.h"
#include "engine/templates/ComponentRegistry.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One component of a template node: its class and the JSON members its fields are read from.
struct ComponentBlueprint {
    const ComponentClass* Class { nullptr };
    Json Members;
    bool Enabled { true };
    /// How many parents up from its node lies the root its references are relative to (the root of
    /// the template it was written in, which differs from the outermost one inside a nested template).
    int ScopeUp { 0 };
    /// Where it was written, for the errors of binding: the template file and the node path in it.
    std::string File;
    std::string NodePath;
};

struct NodeBlueprint {
    std::string Name;
    std::string Tag;
    bool Active { true };
    /// Unset: the node takes its parent's layer.
    std::optional<int> Layer;
    Vec3 Position;
    Vec3 Euler;
    Vec3 Scale { 1, 1, 1 };
    std::vector<ComponentBlueprint> Components;
    std::vector<NodeBlueprint> Children;
};

struct TemplateBlueprint {
    std::string File;
    NodeBlueprint Root;
};

/// The problems found while loading or binding one template, each one line that names the template
/// file, the node path inside it and the offending name. Logged together once the work is over.
class TemplateProblems {
public:
    /// `nodePath` empty: a problem of the whole file (it does not parse, it is missing).
    void Add(std::string_view file, std::string_view nodePath, std::string_view text);
    bool Empty() const { return m_Lines.empty(); }
    size_t Count() const { return m_Lines.size(); }
    /// One Log::Error per problem.
    void LogAll() const;

private:
    std::vector<std::string> m_Lines;
};

/// Where a nested template is named: the file and the node path of the "template" member.
struct TemplateSite {
    std::string_view File;
    std::string_view NodePath;
};

/// Loads a nested template by its path; null when it cannot be had (the loader has said why).
using NestedTemplateLoader = std::function<std::shared_ptr<const TemplateBlueprint>(std::string_view path, TemplateSite site)>;

/// Reads a parsed template document into a blueprint. Returns false (and adds to `problems`) when the
/// document is not a valid node tree; every problem is reported, not only the first.
bool ReadBlueprint(const Json& document, std::string file, const NestedTemplateLoader& nested, TemplateProblems& problems,
    TemplateBlueprint& out);

}
