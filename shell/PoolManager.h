#pragma once
// PoolManager: the per-class pools of hidden pre-made objects (slots, tabs, toasts, popups, effects),
// so that opening a list does not create and destroy nodes. The pool key is the class T given by the
// caller. Idle objects are parked under the manager's own node; objects handed out go under the
// default parent (the UI root) unless the caller names one. Pooled objects return themselves from
// their DisposeObject with Push.
#include "engine/core/Record.h"
#include "shell/PoolObjects.h"
#include "shell/SingletonSceneObject.h"
#include "shell/TypeKey.h"
#include "shell/kTAG.h"
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace game {

class PoolManager : public SingletonSceneObject<PoolManager> {
    QUILL_CLASS(PoolManager, SingletonSceneObject<PoolManager>)
public:
    /// m_DefaultParent := the node with that tag; the pools' own node takes its layer, so copies made
    /// afterwards (from templates that name no layer) are drawn with the screens they join.
    void Initialization(kTAG tag);

    /// Makes T's pool from the template at `path` with `count` hidden copies; nothing if T has one.
    template<class T> void Create(std::string_view path, int count) { Create(TypeKey::Of<T>(), std::string(path), {}, count); }
    /// The same from a template document (a separate name: a JSON value also converts from a path).
    template<class T> void CreateFromObject(const engine::Json& prefabObject, int count) { Create(TypeKey::Of<T>(), std::string(T::kClassName), prefabObject, count); }

    /// An object of T's pool under `parent` (the default parent when null), still hidden; null (and a
    /// logged error) when T has no pool.
    template<class T> T* Pop(engine::Node* parent = nullptr) { return dynamic_cast<T*>(Pop(TypeKey::Of<T>(), parent)); }
    SObject* Pop(const TypeKey& key, engine::Node* parent);
    /// Returns objects to T's pool.
    template<class T> void Push(const std::vector<SObject*>& objects) { Push(TypeKey::Of<T>(), objects); }
    template<class T> void Push(SObject* obj) { Push(TypeKey::Of<T>(), { obj }); }
    void Push(const TypeKey& key, const std::vector<SObject*>& objects);

    template<class T> bool HasKey() const { return m_DicObject.count(TypeKey::Of<T>().Index()) != 0; }
    /// Destroys T's idle objects and removes its pool.
    template<class T> void Clear() { Clear(TypeKey::Of<T>()); }
    void Clear(const TypeKey& key);
    /// Destroys every pool's idle objects and removes all pools.
    void Clear();
    /// Idle objects of T's pool (0 without a pool).
    template<class T> size_t IdleCount() const
    {
        auto it = m_DicObject.find(TypeKey::Of<T>().Index());
        return it == m_DicObject.end() ? 0 : it->second->IdleCount();
    }

    /// Clears the pools, forgets the default parent and disposes the singleton.
    void DisposeObject() override;

private:
    void Create(const TypeKey& key, std::string source, const engine::Json& prefabObject, int count);
    PoolObjects* Find(const TypeKey& key) const;

    std::map<std::type_index, std::unique_ptr<PoolObjects>> m_DicObject;
    engine::Ref<engine::Node> m_DefaultParent;
};

}
