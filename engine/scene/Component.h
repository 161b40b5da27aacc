#pragma once
// Component: behaviour attached to one node. Hooks run only while the component is enabled and its
// node is active in a scene:
//   Awake      once, when the node is first active in a scene (after a template bound every field)
//   OnEnable   each time it becomes active (parents before children)
//   Start      once, before its first Update
//   FixedUpdate, Update, LateUpdate   every fixed step / frame
//   OnDisable  each time it stops being active (children before parents, in reverse order)
//   OnDestroy  once, when destroyed, if Awake ran
// A component added to a node that is already active runs Awake and OnEnable at once.
#include "engine/core/Ref.h"
#include "engine/scene/Reflection.h"
#include "engine/tasks/Task.h"
#include <string_view>

namespace engine {

class Node;
class Scene;

class Component : public Object {
public:
    ~Component() override;

    Node* GetNode() const { return m_Node; }
    /// The scene the node lives in; null while it is not in one (a detached tree).
    Scene* GetScene() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its node active in a scene: its hooks run.
    bool IsActiveAndEnabled() const { return m_HooksActive; }

    /// Destroyed at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return m_Destroying; }

    /// Runs a routine owned by this component (see Task.h); nothing happens if it is not active.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    virtual std::string_view ClassName() const { return kClassName; }
    static constexpr std::string_view kClassName = "Component";
    template<class S, class V> static void VisitFields(S&, V&&) { }
    template<class V> static void VisitMethods(V&&) { }

protected:
    Component() = default;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void FixedUpdate() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

private:
    friend class Node;
    friend class Scene;

    Node* m_Node { nullptr };
    bool m_Enabled { true };
    bool m_Awoken { false };
    bool m_Started { false };
    bool m_HooksActive { false };
    bool m_Destroying { false };
};

}
