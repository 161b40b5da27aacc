/*
 * Turns a template path or document into a detached node tree, then attaches it if the caller gave
 * a parent. A LoadSession finds or reads the blueprint, and nested templates come back into its
 * Load through the callback that Read hands to ReadBlueprint. Build then creates the nodes, adds
 * the components and binds the fields, in that order. Blueprints read from files stay in Cache()
 * across sessions, while the chain, the failed keys and the problems last for one session and are
 * logged at its end.
 */
#include "engine/templates/TemplateLoader.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/templates/ReferenceResolver.h"
#include "engine/templates/TemplateBlueprint.h"
#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

namespace engine {

namespace {

using BlueprintPtr = std::shared_ptr<const TemplateBlueprint>;

std::map<std::string, BlueprintPtr, std::less<>>& Cache()
{
    static std::map<std::string, BlueprintPtr, std::less<>> cache;
    return cache;
}

/// Authors sometimes write the extension in a "template" member; both forms name the same file.
std::string TemplateKey(std::string_view path)
{
    // "UI/Popup.json" and "UI/Popup" both give the key "UI/Popup", so they share one cache entry.
    // A path that is nothing but ".json" is left as it is.
    if (path.size() > 5 && path.substr(path.size() - 5) == ".json")
        path.remove_suffix(5);
    return std::string(path);
}

/// One top-level load: the chain of templates being read (for the cycle guard) and what failed.
class LoadSession {
public:
    TemplateProblems Problems;

    BlueprintPtr Load(std::string_view path, std::optional<TemplateSite> site)
    {
        std::string key = TemplateKey(path);
        // A template enters the cache only after it has been read completely, so one that is still
        // being read misses here and reaches the cycle check.
        if (auto it = Cache().find(key); it != Cache().end())
            return it->second;
        // Already reported in this load (a nested template used twice): say it once.
        if (m_Failed.count(key))
            return nullptr;
        // Only nested loads carry a site; a top-level load starts with an empty chain and has
        // nothing to check.
        if (site) {
            bool cycle = std::find(m_Chain.begin(), m_Chain.end(), key) != m_Chain.end();
            // The chain includes the outermost template, so with a limit of 16 the seventeenth in
            // a row is refused. For A naming B naming A the message lists "A -> B -> A".
            if (cycle || int(m_Chain.size()) >= TemplateLoader::kMaxNesting) {
                std::string chain;
                for (auto& link : m_Chain)
                    chain += link + " -> ";
                Problems.Add(site->File, site->NodePath, fmt::format("{} {}{}", cycle ? "template cycle" : "templates nested too deep:", chain, key));
                return nullptr;
            }
        }
        std::string file = key + ".json";
        auto text = ReadTemplateFile(file, site);
        if (!text) {
            m_Failed.insert(key);
            return nullptr;
        }
        std::string parseError;
        auto document = ParseJson(*text, &parseError);
        if (!document) {
            Problems.Add(file, "", parseError);
            m_Failed.insert(key);
            return nullptr;
        }
        // The key is on the chain only while its document is read, because Read may re-enter Load.
        // It is popped on failure as well, so a sibling that names the same template later is not
        // taken for a cycle.
        m_Chain.push_back(key);
        auto blueprint = Read(*document, file);
        m_Chain.pop_back();
        if (!blueprint) {
            m_Failed.insert(key);
            return nullptr;
        }
        // A failed template is never stored, so a later session reads its file again.
        Cache()[key] = blueprint;
        return blueprint;
    }

    /// Reads a document that is not cached (the outermost one of InstantiateFromJson, or a file).
    BlueprintPtr Read(const Json& document, std::string file)
    {
        auto blueprint = std::make_shared<TemplateBlueprint>();
        // Capturing this is enough, since the callback is used only while ReadBlueprint runs.
        NestedTemplateLoader nested = [this](std::string_view path, TemplateSite site) { return Load(path, site); };
        if (!ReadBlueprint(document, std::move(file), nested, Problems, *blueprint))
            return nullptr;
        return blueprint;
    }

    // Puts a document that has no file on the chain, so a nested template that names it back is
    // reported as a cycle.
    void Enter(std::string name) { m_Chain.push_back(std::move(name)); }

private:
    std::optional<std::string> ReadTemplateFile(const std::string& file, std::optional<TemplateSite> site)
    {
        std::string where = site ? fmt::format(" (named by {} node \"{}\")", site->File, site->NodePath) : std::string();
        // Tested before Resolve, so a refused path is not looked up at all.
        if (!ResourceFolder::IsSafeRelativePath(file)) {
            Problems.Add(file, "", "refused: a template path must stay inside the resource folder" + where);
            return std::nullopt;
        }
        auto resolved = ResourceFolder::Resolve(file);
        if (!resolved) {
            Problems.Add(file, "", "template not found in the resource folder" + where);
            return std::nullopt;
        }
        auto text = ReadWholeFile(*resolved);
        if (!text)
            Problems.Add(file, "", "cannot read " + resolved->string());
        return text;
    }

    std::vector<std::string> m_Chain;
    std::set<std::string, std::less<>> m_Failed;
};

/// References of a component resolve from the root of the template it was written in; method
/// bindings look for the nearest component of a class: the node and its ancestors, then the tree.
class TreeResolver final : public ReferenceResolver {
public:
    explicit TreeResolver(Node* tree)
        : m_Tree(tree)
    {
    }

    // Has to be called before a component's fields are read: FindNode dereferences m_Scope, which
    // starts out null.
    void Bind(Node* current, Node* scope)
    {
        m_Current = current;
        m_Scope = scope;
    }

    Node* FindNode(std::string_view path) override { return m_Scope->Find(path); }

    Component* FindComponentByClass(std::string_view className) override
    {
        const ComponentClass* cls = ComponentRegistry::Find(className);
        if (!cls)
            return nullptr;
        // The climb goes past m_Scope to the root of the whole tree, so a component from a nested
        // template can bind to a method of the template around it.
        for (Node* n = m_Current; n; n = n->Parent())
            if (Component* c = FirstOn(*n, *cls))
                return c;
        // Depth-first from the root, parents before children; with several matches the first in
        // that order wins.
        return FirstBelow(*m_Tree, *cls);
    }

private:
    static Component* FirstOn(const Node& node, const ComponentClass& cls)
    {
        for (auto& c : node.Components())
            if (cls.IsInstance(*c))
                return c.get();
        return nullptr;
    }

    static Component* FirstBelow(const Node& node, const ComponentClass& cls)
    {
        if (Component* c = FirstOn(node, cls))
            return c;
        for (auto& child : node.Children())
            if (Component* c = FirstBelow(*child, cls))
                return c;
        return nullptr;
    }

    Node* m_Tree;
    Node* m_Current { nullptr };
    Node* m_Scope { nullptr };
};

// Both pointers are borrowed: the tree owns the node, and the caller keeps the blueprint alive
// during Build.
struct BuiltNode {
    Node* Made;
    const NodeBlueprint* Blueprint;
};

// Fills out with parents ahead of their children, which is also the order in which Build adds and
// binds components. Children receive the node's resolved layer: under parentLayer 5, an unset root
// gets 5, its child set to 8 gets 8, and an unset grandchild gets 8.
void CreateNodes(Node& node, const NodeBlueprint& blueprint, int parentLayer, std::vector<BuiltNode>& out)
{
    node.SetTag(blueprint.Tag);
    node.SetLayer(blueprint.Layer.value_or(parentLayer));
    node.SetLocalPosition(blueprint.Position);
    node.SetLocalEuler(blueprint.Euler);
    node.SetLocalScale(blueprint.Scale);
    node.SetActive(blueprint.Active);
    out.push_back({ &node, &blueprint });
    for (auto& child : blueprint.Children)
        CreateNodes(*node.AddChild(child.Name), child, node.Layer(), out);
}

/// The whole tree, detached, with every field bound; null (and problems noted) if any field fails.
std::unique_ptr<Node> Build(const TemplateBlueprint& blueprint, int parentLayer, TemplateProblems& problems)
{
    auto root = std::make_unique<Node>(blueprint.Root.Name);
    std::vector<BuiltNode> nodes;
    CreateNodes(*root, blueprint.Root, parentLayer, nodes);

    // Every component exists before any field is read, so a reference may name any of them.
    struct BuiltComponent {
        Component* Made;
        const ComponentBlueprint* Blueprint;
    };
    std::vector<BuiltComponent> components;
    for (auto& [node, nodeBlueprint] : nodes)
        for (auto& cb : nodeBlueprint->Components) {
            // Class is not null here, because ReadComponents drops a component whose class is
            // unknown.
            Component* c = node->AddComponent(cb.Class->Create());
            c->SetEnabled(cb.Enabled);
            components.push_back({ c, &cb });
        }

    TreeResolver resolver(root.get());
    for (auto& [component, cb] : components) {
        Node* scope = component->GetNode();
        // For a nested template placed at "Popup/Row", a component on its child "Icon" has ScopeUp
        // 1, so the scope is Row and the path "Icon" is searched from there.
        for (int up = 0; up < cb->ScopeUp && scope->Parent(); ++up)
            scope = scope->Parent();
        resolver.Bind(component->GetNode(), scope);
        JsonReadContext ctx;
        ctx.Resolver = &resolver;
        ctx.Path.push_back(cb->Class->Name);
        std::vector<std::string> unknown;
        cb->Class->ReadFields(*component, cb->Members, ctx, unknown);
        for (auto& name : unknown)
            problems.Add(cb->File, cb->NodePath, fmt::format("unknown field \"{}\" of {}", name, cb->Class->Name));
        for (auto& error : ctx.Errors)
            problems.Add(cb->File, cb->NodePath, "field " + error);
    }
    // Tested after the loop so that the problems of all components are gathered. Returning null
    // destroys the tree while it is still detached.
    if (!problems.Empty())
        return nullptr;
    return root;
}

std::unique_ptr<Node> BuildFromPath(std::string_view path, int parentLayer)
{
    LoadSession session;
    std::unique_ptr<Node> tree;
    if (auto blueprint = session.Load(path, std::nullopt))
        tree = Build(*blueprint, parentLayer, session.Problems);
    // Logged after both steps, so problems of reading and of binding come out the same way.
    session.Problems.LogAll();
    return tree;
}

/// The tree for a parent-to-be, which lends its layer to the nodes without one.
std::unique_ptr<Node> BuildUnder(std::string_view path, Node* parent)
{
    if (!parent) {
        Log::Error("TemplateLoader::Instantiate - {}: no parent to put it under", path);
        return nullptr;
    }
    return BuildFromPath(path, parent->Layer());
}

}

std::unique_ptr<Node> TemplateLoader::Instantiate(std::string_view path) { return BuildFromPath(path, 0); }

Node* TemplateLoader::Instantiate(std::string_view path, Node* parent)
{
    auto tree = BuildUnder(path, parent);
    return tree ? parent->AdoptChild(std::move(tree)) : nullptr;
}

Component* TemplateLoader::InstantiateWith(std::string_view path, Node* parent, std::string_view className,
    Component* (*find)(const Node&))
{
    auto tree = BuildUnder(path, parent);
    if (!tree)
        return nullptr;
    // Searched while the tree is still detached: if the component is missing, the tree is
    // destroyed on return and the parent is untouched.
    Component* wanted = find(*tree);
    if (!wanted) {
        Log::Error("TemplateLoader - {}.json: node \"{}\": the root has no {}", TemplateKey(path), tree->Name(), className);
        return nullptr;
    }
    parent->AdoptChild(std::move(tree));
    return wanted;
}

std::unique_ptr<Node> TemplateLoader::InstantiateFromJson(const Json& document, std::string_view nameForErrors)
{
    LoadSession session;
    session.Enter(TemplateKey(nameForErrors));
    std::unique_ptr<Node> tree;
    // Calls Read rather than Load, so the document itself is not cached, though the nested
    // templates it names are.
    if (auto blueprint = session.Read(document, std::string(nameForErrors)))
        tree = Build(*blueprint, 0, session.Problems);
    session.Problems.LogAll();
    return tree;
}

bool TemplateLoader::Preload(std::string_view path)
{
    LoadSession session;
    // True means that the template and its nested ones could be read. Unknown fields and
    // references that lead nowhere are found only by Build.
    bool ok = session.Load(path, std::nullopt) != nullptr;
    session.Problems.LogAll();
    return ok;
}

// Blueprints are shared pointers, so one that a caller still holds outlives the clearing.
void TemplateLoader::ClearCache() { Cache().clear(); }

}
