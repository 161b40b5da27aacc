#pragma once
// SingletonComponent<T>: a manager component expected to be placed in the scene (by a template or the
// start scene), reached as T::Instance(). The first access takes the first live T of the scene; when
// there is none that is a mistake of the scene, logged as the class name followed by "is nothing",
// and a node named after the class is made with a T on it so the game can go on. A second T that
// wakes up while an instance exists destroys itself. Derived classes that override Awake call this one.
#include "engine/core/Log.h"
#include "shell/SObject.h"
#include "shell/SceneInstance.h"
#include <string>

namespace game {

template<class T> class SingletonComponent : public SObject {
public:
    /// The instance; null only when there is no current scene.
    static T* Instance()
    {
        return FindOrMakeSceneInstance(s_Instance, [] { engine::Log::Error(std::string(T::kClassName) + "is nothing"); });
    }
    static bool HasInstance() { return !s_Instance.IsNull(); }

protected:
    void Awake() override
    {
        if (s_Instance.IsNull())
            s_Instance = static_cast<T*>(this);
        else if (s_Instance.Get() != this)
            Destroy();
    }

private:
    static inline engine::Ref<T> s_Instance;
};

}
