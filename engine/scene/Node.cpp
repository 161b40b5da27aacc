/*
 * Keeps the node tree, its active flags and its cached matrices in step as nodes are added, moved,
 * switched and removed. Placing a node goes through AttachTo, which links it, hands the scene
 * pointer down the subtree and then lets Scene::SyncHooks run the hooks; without a scene just the
 * flags are recomputed. Transforms are lazy: a setter marks the subtree dirty through
 * InvalidateWorld, and the next WorldMatrix call rebuilds what it needs from the parent down.
 */
#include "engine/scene/Node.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include <algorithm>

namespace engine {

Node::Node(std::string name)
    : m_Name(std::move(name))
{
}

Node::~Node()
{
    // Hooks ran on the way here (Scene::DestroyNow); now only memory goes. Children first, so that a
    // component's destructor never sees a half-destroyed parent.
    m_Children.clear();
    m_Components.clear();
}

void Node::SetLayer(int layer, bool recursive)
{
    m_Layer = std::clamp(layer, 0, 31);
    if (recursive)
        for (auto& c : m_Children)
            c->SetLayer(layer, true);
    MarkChanged();
}

void Node::SetActive(bool active)
{
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    MarkChanged();
    if (m_Scene)
        m_Scene->SyncHooks(this);
    else
        UpdateHierarchyState();
}

int Node::SiblingIndex() const
{
    if (!m_Parent)
        return 0;
    auto& siblings = m_Parent->m_Children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return -1;
}

void Node::SetSiblingIndex(int index)
{
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    int from = SiblingIndex();
    // The index is the position after the move: with A B C D, moving A to 2 gives B C A D. The
    // highest slot is one below the size, since the node is taken out before it goes back in.
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == index)
        return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    MarkChanged();
}

Node* Node::AddChild(std::string name)
{
    auto child = std::make_unique<Node>(std::move(name));
    child->m_Layer = m_Layer;
    return AdoptChild(std::move(child));
}

Node* Node::AdoptChild(std::unique_ptr<Node> child, int index)
{
    if (!child)
        return nullptr;
    if (child->m_Parent) {
        Log::Error("Node::AdoptChild - {} still has a parent; detach it first", child->m_Name);
        return nullptr;
    }
    Node* raw = child.get();
    raw->AttachTo(this, std::move(child), index);
    return raw;
}

// Links a node that has no parent yet; a negative or too large index appends. The scene pointer
// must reach the whole subtree before SyncHooks, because a node without one counts as inactive and
// its hooks would not run.
void Node::AttachTo(Node* parent, std::unique_ptr<Node> self, int index)
{
    auto& siblings = parent->m_Children;
    if (index < 0 || index > int(siblings.size()))
        index = int(siblings.size());
    siblings.insert(siblings.begin() + index, std::move(self));
    m_Parent = parent;
    InvalidateWorld();
    SetSceneRecursive(parent->m_Scene);
    if (m_Scene) {
        // InvalidateWorld ran before the scene pointer was set, so on a newly adopted tree it
        // could not mark the redraw itself.
        m_Scene->MarkRenderDirty();
        m_Scene->SyncHooks(this);
    } else
        UpdateHierarchyState();
}

void Node::SetParent(Node* parent)
{
    if (parent == m_Parent)
        return;
    if (parent && (parent == this || parent->IsDescendantOf(this))) {
        Log::Error("Node::SetParent - {} cannot become a child of its own descendant {}", m_Name, parent->m_Name);
        return;
    }
    Scene* scene = m_Scene;
    if (!parent) {
        if (!scene) {
            Log::Error("Node::SetParent - {} is not in a scene; there are no roots to move it to", m_Name);
            return;
        }
        parent = &scene->Root();
    }
    // Moving within one scene keeps the hooks running where the node stays active: detach without
    // syncing, attach, then sync once.
    auto& siblings = m_Parent ? m_Parent->m_Children : parent->m_Children;
    std::unique_ptr<Node> self;
    if (m_Parent) {
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    }
    m_Parent = nullptr;
    AttachTo(parent, std::move(self), -1);
}

std::unique_ptr<Node> Node::Detach()
{
    if (!m_Parent)
        return nullptr;
    auto& siblings = m_Parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    Scene* scene = m_Scene;
    m_Parent = nullptr;
    if (scene) {
        scene->MarkRenderDirty();
        // Hooks see the node leave while it is still reachable from its scene pointer.
        bool wasActive = m_ActiveSelf;
        // With the flag off, SyncHooks finds the whole subtree inactive and runs OnDisable. The
        // node's own setting is then put back, so a later AdoptChild can activate it again.
        m_ActiveSelf = false;
        scene->SyncHooks(this);
        m_ActiveSelf = wasActive;
    }
    SetSceneRecursive(nullptr);
    UpdateHierarchyState();
    InvalidateWorld();
    return self;
}

void Node::SetSceneRecursive(Scene* scene)
{
    m_Scene = scene;
    for (auto& c : m_Children)
        c->SetSceneRecursive(scene);
}

void Node::UpdateHierarchyState()
{
    // Works from the top down and relies on the parent's flag, so the ancestors must be up to date
    // before a call on a subtree. Without a parent only the scene root can be active.
    bool parentActive = m_Parent ? m_Parent->m_ActiveInHierarchy : m_IsSceneRoot;
    m_ActiveInHierarchy = m_ActiveSelf && parentActive && m_Scene != nullptr;
    for (auto& c : m_Children)
        c->UpdateHierarchyState();
}

// Takes one name at a time: Panel/Button finds Panel, then Button below it. Empty parts and "."
// are skipped, ".." goes to the parent, and an unmatched name gives null. Among children of equal
// name the first not being destroyed is taken, and the others are not tried if the rest of the
// path fails.
Node* Node::Find(std::string_view path) const
{
    const Node* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            node = node->m_Parent;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : node->m_Children)
            if (c->m_Name == name && !c->m_Destroying) {
                next = c.get();
                break;
            }
        node = next;
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const
{
    std::vector<const Node*> chain;
    for (const Node* n = this; n && !n->m_IsSceneRoot; n = n->m_Parent)
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += (*it)->m_Name;
    }
    return path;
}

bool Node::IsDescendantOf(const Node* ancestor) const
{
    for (const Node* n = m_Parent; n; n = n->m_Parent)
        if (n == ancestor)
            return true;
    return false;
}

void Node::SetLocalPosition(Vec3 p)
{
    if (p == m_Position)
        return;
    m_Position = p;
    m_LocalDirty = true;
    InvalidateWorld();
}

void Node::SetLocalEuler(Vec3 d)
{
    if (d == m_Euler)
        return;
    m_Euler = d;
    m_LocalDirty = true;
    InvalidateWorld();
}

void Node::SetLocalScale(Vec3 s)
{
    if (s == m_Scale)
        return;
    m_Scale = s;
    m_LocalDirty = true;
    InvalidateWorld();
}

const Mat4& Node::LocalMatrix() const
{
    if (m_LocalDirty) {
        m_Local = Mat4::TRS(m_Position, m_Euler, m_Scale);
        m_LocalDirty = false;
    }
    return m_Local;
}

const Mat4& Node::WorldMatrix() const
{
    if (m_WorldDirty) {
        // Asking the parent first leaves it clean as well, the rule InvalidateWorld relies on to
        // stop early. The scene root's own transform is left out.
        m_World = m_Parent && !m_Parent->m_IsSceneRoot ? m_Parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        m_WorldDirty = false;
    }
    return m_World;
}

// Computing the matrix clears the dirty flag, and InvalidateWorld raises the version only on a
// clean node. Without this call a node still dirty from one move would keep its number through the
// next, and a cached quad would go stale.
uint64_t Node::TransformVersion() const
{
    (void)WorldMatrix();
    return m_WorldVersion;
}

void Node::SetWorldPosition(Vec3 p)
{
    // Brings the point into the parent's space: under an unturned, unscaled parent at (10, 0, 0),
    // world (12, 0, 0) becomes local (2, 0, 0).
    if (m_Parent && !m_Parent->m_IsSceneRoot)
        p = m_Parent->WorldMatrix().InverseAffine().TransformPoint(p);
    SetLocalPosition(p);
}

void Node::InvalidateWorld()
{
    // Comes before the early return, so moving a node that is already dirty still asks for a
    // redraw.
    MarkChanged();
    // A clean node has clean ancestors (computing a world matrix computes the parent's first), so a
    // node that is already dirty has only dirty descendants: the walk can stop there.
    if (m_WorldDirty)
        return;
    m_WorldDirty = true;
    ++m_WorldVersion;
    for (auto& c : m_Children)
        c->InvalidateWorld();
}

void Node::MarkChanged()
{
    if (m_Scene)
        m_Scene->MarkRenderDirty();
}

Component* Node::AddComponent(std::unique_ptr<Component> component)
{
    if (!component)
        return nullptr;
    Component* raw = component.get();
    raw->m_Node = this;
    m_Components.push_back(std::move(component));
    MarkChanged();
    if (m_Scene && m_ActiveInHierarchy)
        m_Scene->SyncHooks(this);
    return raw;
}

void Node::Destroy()
{
    if (m_Destroying || m_IsSceneRoot)
        return;
    m_Destroying = true;
    if (m_Scene) {
        m_Scene->QueueDestroy(this);
        return;
    }
    // Outside a scene no walk can be running over the tree: remove it now.
    if (m_Parent) {
        // Erasing the owning pointer deletes this node, so no member may be touched afterwards. A
        // tree without a parent is just flagged; its holder frees it.
        auto& siblings = m_Parent->m_Children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        siblings.erase(it);
    }
}

}
