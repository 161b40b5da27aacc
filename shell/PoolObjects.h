#pragma once
// PoolObjects: one pool of hidden, pre-made copies of a template, handed out oldest first. It knows
// only its idle objects: what it handed out belongs to the caller until it is pushed back. Idle
// objects wait, hidden, under the parking node given at creation.
#include "engine/core/Record.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "shell/SObject.h"
#include <deque>
#include <optional>
#include <string>

namespace game {

class PoolObjects {
public:
    /// Copies come from the template at `prefabPath` in the resource folder.
    PoolObjects(std::string prefabPath, engine::Node* parent);
    /// Copies come from a template document (`name` stands for it in messages).
    PoolObjects(engine::Json prefabObject, std::string name, engine::Node* parent);

    /// Makes `count` more hidden copies.
    void Fill(int count);
    /// The oldest idle object (a new copy when none is idle) under `parent`, at the origin with unit
    /// scale and no rotation, still hidden; null when the template gives nothing.
    SObject* Pop(engine::Node* parent);
    /// Hides the object and parks it as the newest idle one. An object already idle stays where it is
    /// (pushed twice, it would be handed out twice).
    void Push(SObject* obj);
    /// Destroys the idle objects.
    void Clear();
    size_t IdleCount() const { return m_Queue.size(); }

private:
    /// One more hidden copy at the back of the queue; false when the template gives nothing.
    bool MakeCopy();

    std::deque<engine::Ref<SObject>> m_Queue;
    std::string m_PrefabPath;
    std::optional<engine::Json> m_PrefabObject;
    engine::Ref<engine::Node> m_Parent;
    /// The template gives its copies a layer of their own instead of the parking node's.
    bool m_TemplateNamesLayer { false };
};

}
