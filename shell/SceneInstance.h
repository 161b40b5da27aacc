#pragma once
// The lookup both scene singletons share: the remembered instance, else the first live T of the
// current scene (not one whose node is going), else a new node named after the class with a T on it.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include <string>

namespace game {

/// `onMissing` runs before a new instance is made (SingletonComponent logs its error there).
template<class T, class OnMissing> T* FindOrMakeSceneInstance(engine::Ref<T>& instance, OnMissing&& onMissing)
{
    if (T* existing = instance.Get())
        return existing;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("{}::Instance - no current scene", T::kClassName);
        return nullptr;
    }
    // A disposed instance's node goes at the end of the frame when it was disposed during one; until
    // then it is still in the scene, but it is not the instance any more.
    for (T* found : scene->FindComponents<T>())
        if (!found->GetNode()->IsDestroying()) {
            instance = found;
            return found;
        }
    onMissing();
    // Made inactive and activated once the instance is known, so that a T whose Awake reaches for
    // Instance() finds itself instead of making a second node.
    engine::Node* node = scene->CreateRoot(std::string(T::kClassName));
    node->SetActive(false);
    T* made = node->AddComponent<T>();
    instance = made;
    node->SetActive(true);
    return made;
}

}
