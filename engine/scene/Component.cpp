/*
 * Turns requests on a component into work for the scene that holds its node. Enabling marks a
 * redraw and lets Scene::SyncHooks decide which hooks run, while destroying queues the component
 * until the scene works through its destroys. Routines go to the scene's task list; without a
 * scene they neither start nor count as running.
 */
#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::GetScene() const { return m_Node ? m_Node->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    if (Scene* scene = GetScene()) {
        scene->MarkRenderDirty();
        scene->SyncHooks(m_Node);
    }
}

void Component::Destroy()
{
    if (m_Destroying)
        return;
    // Set before queueing, so a second call returns above and the component is queued once.
    m_Destroying = true;
    if (Scene* scene = GetScene()) {
        scene->QueueDestroy(this);
        return;
    }
    // Not in a scene: no hooks ran and none can be walking; remove it at once.
    auto& list = m_Node->m_Components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            // Ownership moves out before the erase, so the destructor runs on return, when the
            // list is already whole again.
            auto doomed = std::move(*it);
            list.erase(it);
            return;
        }
}

TaskHandle Component::StartTask(Task task)
{
    Scene* scene = GetScene();
    if (!scene || !m_HooksActive) {
        // As in every engine of this kind, an inactive component cannot run routines.
        Log::Warning("Component::StartTask - {} on {} is not active; the routine does not run", ClassName(),
            m_Node ? m_Node->Name() : std::string("<no node>"));
        return {};
    }
    return scene->Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskHandle handle)
{
    if (Scene* scene = GetScene())
        scene->Tasks().Stop(handle);
}

void Component::StopAllTasks()
{
    if (Scene* scene = GetScene())
        scene->Tasks().StopOwnedBy(this);
}

bool Component::IsTaskRunning(TaskHandle handle) const
{
    Scene* scene = GetScene();
    return scene && scene->Tasks().IsRunning(handle);
}

}
