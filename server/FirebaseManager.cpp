/*
 * Turns the platform's sign-in answers into account states and link outcomes, and keeps a small
 * initialisation state that Update completes. The operations written here raise OnConnect with
 * true first, raise false if the platform refuses, and only then run the caller's callback.
 * Success raises nothing further on OnConnect, so its listeners can't learn of a success from that
 * event. The user identifier comes from the preference store and does not depend on the kind of
 * sign-in.
 */
#include "server/FirebaseManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/templates/ComponentRegistry.h"
#include "server/PlatformSignIn.h"
#include "shell/PreferenceManager.h"
#include <utility>

namespace game {

std::string FirebaseManager::GetUUID()
{
    engine::PreferenceStore* store = PreferenceManager::Instance()->Store();
    if (!store) {
        engine::Log::Error("FirebaseManager::GetUUID - no preference store keeps the identifier");
        return {};
    }
    return engine::Device::Identifier(*store);
}

void FirebaseManager::SignInGuest(const AuthCallback& callback)
{
    OnConnect.Raise(true);
    // The anonymous account of this device is its identifier: there is nothing that can refuse it.
    if (callback)
        callback(kAUTH_STATE::Success);
}

void FirebaseManager::SignInWithGoogle(const AuthCallback& callback)
{
    OnConnect.Raise(true);
    // The callback is captured by value, so it is still valid if the platform answers after this
    // method has returned.
    PlatformSignIn::Authenticate([callback](bool granted, const std::string& message) {
        engine::Log::Info("Social Authenticate Result = {}{}", granted ? "True" : "False", message.empty() ? "" : " (" + message + ")");
        if (!granted)
            OnConnect.Raise(false);
        if (callback)
            callback(granted ? kAUTH_STATE::Success : kAUTH_STATE::Cancel);
    });
}

void FirebaseManager::SignInWithFacebook(const AuthCallback& callback)
{
    OnConnect.Raise(true);
    // The token is only tested for being empty; it is neither kept nor passed on from here.
    const bool granted = !PlatformSignIn::RequestToken().empty();
    if (!granted)
        OnConnect.Raise(false);
    if (callback)
        callback(granted ? kAUTH_STATE::Success : kAUTH_STATE::Cancel);
}

// The shared end of the three links: a refusal is raised before the callback runs, and the
// callback gets the outcome either way.
void FirebaseManager::Link(bool granted, const char* platform, const LinkCallback& successCallback)
{
    if (!granted) {
        engine::Log::Info("FirebaseManager::LinkWith{} - the platform sign-in did not succeed", platform);
        OnConnect.Raise(false);
    } else {
        engine::Log::Info("FirebaseManager::LinkWith{} - linked to {}", platform, GetUUID());
    }
    if (successCallback)
        successCallback(granted);
}

void FirebaseManager::LinkWithGoogle(const LinkCallback& successCallback)
{
    OnConnect.Raise(true);
    PlatformSignIn::Authenticate([this, successCallback](bool granted, const std::string&) { Link(granted, "Google", successCallback); });
}

void FirebaseManager::LinkWithFacebook(const LinkCallback& successCallback)
{
    OnConnect.Raise(true);
    Link(!PlatformSignIn::RequestToken().empty(), "Facebook", successCallback);
}

void FirebaseManager::LinkWithApple(const LinkCallback& successCallback)
{
    OnConnect.Raise(true);
    Link(!PlatformSignIn::RequestToken().empty(), "Apple", successCallback);
}

void FirebaseManager::SignOut() { engine::Log::Info("FirebaseManager::SignOut"); }

void FirebaseManager::SetPushable(bool isActive)
{
    if (m_IsPush != isActive)
        m_IsPush = isActive;
}

void FirebaseManager::CheckAndFixDependenciesAsync(std::function<void(bool)> callback)
{
    if (m_InitState == kINIT_STATE::Complete) {
        if (callback)
            callback(true);
        return;
    }
    // In the None state this waits until SetInitState moves the state to Ing, because Update does
    // nothing before that.
    m_ActionOfInitFirebase = std::move(callback);
}

void FirebaseManager::Update()
{
    if (m_InitState != kINIT_STATE::Ing)
        return;
    m_InitState = kINIT_STATE::Complete;
    // The slot is emptied and the state is already Complete before the call, so an action that
    // asks again is answered at once.
    if (auto action = std::exchange(m_ActionOfInitFirebase, {}))
        action(true);
}

void FirebaseManager::DisposeObject()
{
    // OnConnect is static and outlives this component, so its listeners would otherwise stay
    // subscribed after disposal.
    OnConnect.Clear();
    SingletonSceneObject<FirebaseManager>::DisposeObject();
}

QUILL_REGISTER_COMPONENT(FirebaseManager)

}
