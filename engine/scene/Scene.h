#pragma once
// Scene: owns the root nodes, runs the component hooks of a frame and the deferred destroys.
// One frame (Frame):
//   1. FixedUpdate, as many fixed steps as the frame time holds (at most kMaxFixedSteps)
//   2. Start of the components that became active since the last frame
//   3. Update    4. the started tasks    5. LateUpdate    6. destroys requested during the frame
// Components enabled during a frame get their Start and first Update in the next one.
#include "engine/scene/Node.h"
#include "engine/scene/TaskScheduler.h"
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene the running game plays in (set by whoever creates it; tests make their own).
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    Node* CreateRoot(std::string name);
    Node* AdoptRoot(std::unique_ptr<Node> node);
    /// The hidden node whose children are the root nodes.
    Node& Root() { return *m_Root; }
    const Node& Root() const { return *m_Root; }

    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    /// Finds a node by its path from the roots ("UI Root/Camera").
    Node* FindNode(std::string_view path) const { return m_Root->Find(path); }
    /// First component of type T in tree order, among active nodes unless includeInactive.
    template<class T> T* FindComponent(bool includeInactive = false) const
    {
        for (auto& root : m_Root->Children())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template<class T> std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (auto& root : m_Root->Children())
            root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    /// Runs one frame of hooks; the caller advanced Time first.
    void Frame();
    static constexpr int kMaxFixedSteps = 8;

    TaskScheduler& Tasks() { return m_Tasks; }

    /// Something visible changed since the last drawn frame.
    void MarkRenderDirty() { m_RenderDirty = true; }
    bool IsRenderDirty() const { return m_RenderDirty; }
    void ClearRenderDirty() { m_RenderDirty = false; }

    /// Asks the asset caches to drop what nothing uses any more (honoured at the end of the frame).
    void RequestUnloadUnusedAssets() { m_UnloadRequested = true; }
    bool TakeUnloadRequest()
    {
        bool r = m_UnloadRequested;
        m_UnloadRequested = false;
        return r;
    }

    /// Destroys a node now, running its OnDisable / OnDestroy hooks. Inside a frame's walk it is
    /// deferred to the end of the frame instead, so the walk never meets freed memory.
    void DestroyImmediate(Node* node);

private:
    friend class Node;
    friend class Component;

    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void ProcessDestroys();
    void DestroyNow(Node* node);
    void DestroyNow(Component* component);
    /// Brings hooks in line with the active state of every node of the subtree.
    void SyncHooks(Node* subtreeRoot);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void CollectActive(std::vector<Ref<Component>>& out) const;

    std::unique_ptr<Node> m_Root;
    TaskScheduler m_Tasks;
    std::vector<Ref<Component>> m_PendingStart;
    std::vector<Ref<Node>> m_DestroyNodes;
    std::vector<Ref<Component>> m_DestroyComponents;
    std::vector<Ref<Component>> m_FrameComponents;
    double m_FixedAccumulator { 0 };
    int m_Walking { 0 };
    bool m_RenderDirty { true };
    bool m_UnloadRequested { false };
};

}
