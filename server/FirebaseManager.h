#pragma once
// FirebaseManager: who the player is to the game server. It gives the user identifier sent with every
// request, the sign-in kinds and account links over the platform sign-in (PlatformSignIn, our
// stand-in), the sign-out, the push-permission flag, and the connection event the network overlay
// follows. Reached as FirebaseManager::Instance(); lives for the run, disposed by the restart.
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <string>

namespace game {

class FirebaseManager : public SingletonSceneObject<FirebaseManager> {
    QUILL_CLASS(FirebaseManager, SingletonSceneObject<FirebaseManager>)
public:
    QUILL_NESTED_ENUM_VALUES(kAUTH_STATE, (Failure, 0), (Success, 1), (Cancel, 2), (CallGameCenter, 3))
    QUILL_NESTED_ENUM_VALUES(kINIT_STATE, (None, 0), (Ing, 1), (Complete, 2))

    using AuthCallback = std::function<void(kAUTH_STATE)>;
    using LinkCallback = std::function<void(bool isSuccess)>;

    /// Raised with true when an account operation starts talking to the account service, and with false
    /// when it ends without success. Cleared by DisposeObject.
    static inline ListenerList<bool> OnConnect;

    /// The device's identifier (made once and kept in the preference store); empty, and logged, when
    /// there is no store to keep it in.
    static std::string GetUUID();

    // ---- sign-in kinds (the title signs in through NetworkManager::ReqSignIn instead) ----------
    /// The account service signs in anonymously: on this device that always succeeds.
    void SignInGuest(const AuthCallback& callback);
    /// The platform authenticates the local user; a refusal reports Cancel.
    void SignInWithGoogle(const AuthCallback& callback);
    /// A Facebook token is asked for; an empty one reports Cancel.
    void SignInWithFacebook(const AuthCallback& callback);
    /// Not offered on this platform: nothing happens and nothing is called.
    void SignInWithGameCenter(const AuthCallback&) { }
    void SignInWithApple(const AuthCallback&) { }

    // ---- account links: `successCallback` runs exactly once with the outcome -----------------
    void LinkWithGoogle(const LinkCallback& successCallback);
    void LinkWithFacebook(const LinkCallback& successCallback);
    void LinkWithApple(const LinkCallback& successCallback);

    /// Logs the sign-out; the caller resets the account state.
    void SignOut();
    /// Stores the push flag when it changes.
    void SetPushable(bool isActive);
    bool IsPushable() const { return m_IsPush; }

    /// `callback(true)` at once when initialised, otherwise on the next frame that finds the
    /// initialisation running (a later call replaces a kept callback).
    void CheckAndFixDependenciesAsync(std::function<void(bool)> callback);
    kINIT_STATE InitState() const { return m_InitState; }
    void SetInitState(kINIT_STATE state) { m_InitState = state; }

    /// Clears the connection event.
    void DisposeObject() override;

protected:
    void Update() override;

private:
    /// A link over a platform answer: the account service then links the account to this user.
    void Link(bool granted, const char* platform, const LinkCallback& successCallback);

    bool m_IsPush { false };
    kINIT_STATE m_InitState { kINIT_STATE::None };
    std::function<void(bool)> m_ActionOfInitFirebase;
};

}
