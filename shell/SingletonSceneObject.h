#pragma once
// SingletonSceneObject<T>: a manager that lives as a component on its own scene node, reached as
// T::Instance(). The first access takes the first live T of the current scene, or makes a node named
// after the class with a T on it. DisposeObject forgets the instance and destroys the node at once;
// the next access makes a new one. Derived classes that override DisposeObject release their own
// state first and call this one last (it destroys the object).
#include "shell/SObject.h"
#include "shell/SceneInstance.h"

namespace game {

template<class T> class SingletonSceneObject : public SObject {
public:
    /// The instance, made on first access; null only when there is no current scene.
    static T* Instance()
    {
        return FindOrMakeSceneInstance(s_Instance, [] { });
    }
    /// Whether an instance exists now (does not make one).
    static bool HasInstance() { return !s_Instance.IsNull(); }

    void DisposeObject() override
    {
        engine::Node* node = GetNode();
        if (s_Instance.Get() == this)
            s_Instance.Reset();
        if (node && node->GetScene())
            node->GetScene()->DestroyImmediate(node);
    }

private:
    static inline engine::Ref<T> s_Instance;
};

}
