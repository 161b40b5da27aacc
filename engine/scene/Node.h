#pragma once
// Node: a named element of the scene tree with a tag, an active flag, a local transform and components.
// A node owns its children and components; the scene owns the root nodes. A tree that is not in a
// scene (being built from a template, or detached) runs no hooks until it is put into one.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    /// Render layer (0–31); cameras draw the layers of their culling mask. New children take the parent's.
    int Layer() const { return m_Layer; }
    void SetLayer(int layer, bool recursive = false);

    bool ActiveSelf() const { return m_ActiveSelf; }
    /// Active itself, all its ancestors active, and in a scene.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Scene* GetScene() const { return m_Scene; }
    Node* Parent() const { return m_Parent; }
    size_t ChildCount() const { return m_Children.size(); }
    Node* Child(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Creates a child at the end of the children.
    Node* AddChild(std::string name = "Node");
    /// Takes ownership of a node (a detached tree) and puts it under this one, at `index` or the end.
    Node* AdoptChild(std::unique_ptr<Node> child, int index = -1);
    /// Moves this node under another parent (null: the scene's roots), keeping its local transform.
    void SetParent(Node* parent);
    /// Takes this node out of its parent; the caller owns the returned tree, which runs no hooks.
    std::unique_ptr<Node> Detach();

    /// Finds a descendant by a path of names relative to this node ("Panel/Button/Label"); "" is itself.
    Node* Find(std::string_view path) const;
    /// Names from the root down, separated by '/'.
    std::string Path() const;
    bool IsDescendantOf(const Node* ancestor) const;

    // ---- transform ------------------------------------------------------------------------------
    Vec3 LocalPosition() const { return m_Position; }
    void SetLocalPosition(Vec3 p);
    /// Euler angles in degrees.
    Vec3 LocalEuler() const { return m_Euler; }
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return m_Scale; }
    void SetLocalScale(Vec3 s);
    const Mat4& LocalMatrix() const;
    const Mat4& WorldMatrix() const;
    Vec3 WorldPosition() const { return WorldMatrix().Translation(); }
    void SetWorldPosition(Vec3 p);
    /// Bumps whenever this node's world matrix may have changed; widgets use it to cache their quads.
    uint64_t TransformVersion() const;

    // ---- components -----------------------------------------------------------------------------
    template<class T, class... A> T* AddComponent(A&&... args)
    {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    template<class T> T* GetComponent() const
    {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
                return t;
        return nullptr;
    }
    /// First T on this node or below, depth first in child order.
    template<class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveSelf)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : m_Children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template<class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveSelf)
            return;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
                out.push_back(t);
        for (auto& child : m_Children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    /// First T on this node or one of its ancestors.
    template<class T> T* GetComponentInParent() const
    {
        for (const Node* n = this; n; n = n->m_Parent)
            if (auto* t = n->GetComponent<T>())
                return t;
        return nullptr;
    }

    /// Destroyed (with its children and components) at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return m_Destroying; }

private:
    friend class Scene;
    friend class Component;

    void AttachTo(Node* parent, std::unique_ptr<Node> self, int index);
    void UpdateHierarchyState();
    void SetSceneRecursive(Scene* scene);
    void InvalidateWorld();
    void MarkChanged();

    std::string m_Name;
    std::string m_Tag;
    int m_Layer { 0 };
    bool m_ActiveSelf { true };
    bool m_ActiveInHierarchy { false };
    bool m_Destroying { false };
    bool m_IsSceneRoot { false };
    Scene* m_Scene { nullptr };
    Node* m_Parent { nullptr };
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;

    Vec3 m_Position;
    Vec3 m_Euler;
    Vec3 m_Scale { 1, 1, 1 };
    mutable Mat4 m_Local;
    mutable Mat4 m_World;
    mutable bool m_LocalDirty { false };
    mutable bool m_WorldDirty { true };
    mutable uint64_t m_WorldVersion { 1 };
};

}
