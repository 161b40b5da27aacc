#include "engine/scene/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace engine {

namespace {
Scene* g_Current = nullptr;

void CollectPreOrder(Node* node, std::vector<Ref<Component>>& out)
{
    for (auto& c : node->Components())
        out.emplace_back(c.get());
    for (auto& child : node->Children())
        CollectPreOrder(child.get(), out);
}
}

Scene::Scene()
    : m_Root(std::make_unique<Node>("<scene>"))
{
    m_Root->m_IsSceneRoot = true;
    m_Root->m_Scene = this;
    m_Root->m_ActiveInHierarchy = true;
    if (!g_Current)
        g_Current = this;
}

// The raised walking count makes a DestroyImmediate from a hook queue its node instead of removing
// it. The current scene is cleared last, so the hooks can still reach it.
Scene::~Scene()
{
    // Unloading a scene disables and destroys everything in it, with the hooks, children first.
    ++m_Walking;
    m_Tasks.Clear();
    while (!m_Root->m_Children.empty())
        DestroyNow(m_Root->m_Children.back().get());
    --m_Walking;
    m_Tasks.Clear();
    if (g_Current == this)
        g_Current = nullptr;
}

Scene* Scene::Current() { return g_Current; }
void Scene::SetCurrent(Scene* scene) { g_Current = scene; }

Node* Scene::CreateRoot(std::string name) { return m_Root->AddChild(std::move(name)); }

Node* Scene::AdoptRoot(std::unique_ptr<Node> node) { return m_Root->AdoptChild(std::move(node)); }

// Depth first in child order, inactive nodes included; a node being destroyed hides its whole
// subtree. With first set the search ends at the first match, with all set it gathers the matches.
static void FindTagged(const Node* node, std::string_view tag, std::vector<Node*>* all, Node** first)
{
    for (auto& c : node->Children()) {
        if (c->IsDestroying())
            continue;
        if (c->Tag() == tag) {
            if (first && !*first) {
                *first = c.get();
                return;
            }
            if (all)
                all->push_back(c.get());
        }
        FindTagged(c.get(), tag, all, first);
        if (first && *first)
            return;
    }
}

Node* Scene::FindWithTag(std::string_view tag) const
{
    Node* first = nullptr;
    FindTagged(m_Root.get(), tag, nullptr, &first);
    return first;
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const
{
    std::vector<Node*> all;
    FindTagged(m_Root.get(), tag, &all, nullptr);
    return all;
}

// The flags are set before the hooks run, so a hook may cause another sync of the same tree
// without getting its own event twice.
void Scene::SyncHooks(Node* subtreeRoot)
{
    subtreeRoot->UpdateHierarchyState();
    std::vector<Ref<Component>> components;
    CollectPreOrder(subtreeRoot, components);

    // Disable first, children before parents and in reverse order of the components.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = it->Get();
        if (c && c->m_HooksActive && !(c->m_Enabled && c->m_Node->m_ActiveInHierarchy))
            DisableComponent(c);
    }
    // Then Awake every component that became active (all of them, so that OnEnable can rely on the
    // other components of the tree being awake), then OnEnable, parents before children.
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Enabled is not asked here: a disabled component on an active node wakes now and gets
        // OnEnable once it is enabled.
        if (c && !c->m_Awoken && !c->m_Destroying && c->m_Node->m_ActiveInHierarchy) {
            c->m_Awoken = true;
            c->Awake();
        }
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && !c->m_HooksActive && !c->m_Destroying && c->m_Enabled && c->m_Node->m_ActiveInHierarchy)
            EnableComponent(c);
    }
}

void Scene::EnableComponent(Component* c)
{
    // Set before OnEnable so that the hook can start routines, which StartTask refuses while this
    // is false. Enabling, disabling and enabling again before Start queues the component twice;
    // Frame skips the second entry because Start has run by then.
    c->m_HooksActive = true;
    if (!c->m_Started)
        m_PendingStart.emplace_back(c);
    c->OnEnable();
}

void Scene::DisableComponent(Component* c)
{
    c->m_HooksActive = false;
    // Routines belong to an active owner: a deactivated one resumes none of them.
    m_Tasks.StopOwnedBy(c);
    c->OnDisable();
}

void Scene::CollectActive(std::vector<Ref<Component>>& out) const
{
    out.clear();
    std::vector<const Node*> stack { m_Root.get() };
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!n->m_ActiveInHierarchy)
            continue;
        for (auto& c : n->m_Components)
            if (c->m_HooksActive)
                out.emplace_back(c.get());
        // Pushed in reverse because the stack returns the last one first: children A and B go in
        // as B, A and come out as A, B, the order CollectPreOrder gives.
        for (auto it = n->m_Children.rbegin(); it != n->m_Children.rend(); ++it)
            stack.push_back(it->get());
    }
}

void Scene::Frame()
{
    ++m_Walking;
    // Collected once, so a component first enabled during this frame gets no Update until the next
    // one. Those switched off or marked for destruction meanwhile are dropped by the check in the
    // lambda below.
    CollectActive(m_FrameComponents);
    auto each = [this](auto&& hook) {
        for (auto& ref : m_FrameComponents) {
            Component* c = ref.Get();
            if (c && c->m_HooksActive && !c->m_Destroying)
                hook(c);
        }
    };

    // Left-over time carries over: with a fixed step of 0.02 and a frame of 0.05, two steps run
    // and 0.01 stays. FixedUpdate does not wait for Start.
    m_FixedAccumulator += Time::DeltaTime();
    int steps = 0;
    while (m_FixedAccumulator >= Time::FixedDeltaTime() && steps < kMaxFixedSteps) {
        m_FixedAccumulator -= Time::FixedDeltaTime();
        ++steps;
        each([](Component* c) { c->FixedUpdate(); });
    }
    // Time that the cap could not step is dropped rather than owed to later frames.
    if (steps == kMaxFixedSteps)
        m_FixedAccumulator = std::min(m_FixedAccumulator, double(Time::FixedDeltaTime()));

    // Start runs for what was enabled before this frame; what a Start enables waits for the next.
    std::vector<Ref<Component>> starting;
    // Swapped out so that a Start which enables others adds to a fresh list instead of the one
    // being walked. A component switched off before its Start goes back in and keeps waiting.
    starting.swap(m_PendingStart);
    for (auto& ref : starting) {
        Component* c = ref.Get();
        if (c && c->m_HooksActive && !c->m_Started && !c->m_Destroying) {
            c->m_Started = true;
            c->Start();
        } else if (c && !c->m_Started)
            m_PendingStart.push_back(ref);
    }

    each([](Component* c) {
        if (c->m_Started)
            c->Update();
    });
    m_Tasks.Step();
    each([](Component* c) {
        if (c->m_Started)
            c->LateUpdate();
    });
    --m_Walking;
    ProcessDestroys();
}

void Scene::QueueDestroy(Node* node) { m_DestroyNodes.emplace_back(node); }
void Scene::QueueDestroy(Component* component) { m_DestroyComponents.emplace_back(component); }

void Scene::ProcessDestroys()
{
    // Destroy hooks may ask for more destroys; run until none is left.
    while (!m_DestroyNodes.empty() || !m_DestroyComponents.empty()) {
        // Swapped out because hooks may queue more while the list is walked; a Ref whose object
        // went with an earlier destroy is skipped.
        std::vector<Ref<Component>> components;
        components.swap(m_DestroyComponents);
        for (auto& ref : components)
            if (Component* c = ref.Get())
                DestroyNow(c);
        std::vector<Ref<Node>> nodes;
        nodes.swap(m_DestroyNodes);
        for (auto& ref : nodes)
            if (Node* n = ref.Get())
                DestroyNow(n);
    }
}

void Scene::DestroyImmediate(Node* node)
{
    if (!node || node->m_IsSceneRoot)
        return;
    if (m_Walking) {
        node->Destroy();
        return;
    }
    node->m_Destroying = true;
    DestroyNow(node);
}

// Disables the whole subtree before the first OnDestroy, both passes going from the last component
// to the first. Components that never awoke get no OnDestroy.
void Scene::DestroyNow(Node* node)
{
    Ref<Node> alive(node);
    node->m_Destroying = true;
    std::vector<Ref<Component>> components;
    CollectPreOrder(node, components);
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (Component* c = it->Get(); c && c->m_HooksActive)
            DisableComponent(c);
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (Component* c = it->Get(); c && c->m_Awoken) {
            c->m_Awoken = false;
            c->m_Destroying = true;
            m_Tasks.StopOwnedBy(c);
            c->OnDestroy();
        }
    // A hook may have destroyed or detached the node; then there is nothing left to remove here.
    if (!alive)
        return;
    Node* parent = node->m_Parent;
    if (!parent)
        return;
    auto& siblings = parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == node; });
    if (it != siblings.end()) {
        std::unique_ptr<Node> doomed = std::move(*it);
        siblings.erase(it);
        MarkRenderDirty();
    }
}

void Scene::DestroyNow(Component* c)
{
    if (c->m_HooksActive)
        DisableComponent(c);
    if (c->m_Awoken) {
        c->m_Awoken = false;
        c->OnDestroy();
    }
    m_Tasks.StopOwnedBy(c);
    Node* node = c->m_Node;
    auto& list = node->m_Components;
    // Looked up after the hooks, which may have added or removed components of this node.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        MarkRenderDirty();
    }
}

}
