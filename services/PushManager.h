#pragma once
// PushManager: the notification permission and the game's reminders. This machine has no
// local-notification service, so each reminder that would be handed to it is written to the log
// ("PushManager::Regist - ...") and kept in the list of prepared reminders; cancelling empties it.
// Reminders are prepared when the app loses focus (only with a signed-in record and push on) and
// cancelled when it gains focus again. Reached as PushManager::Instance(); lives for the run.
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PushManager : public SingletonSceneObject<PushManager> {
    QUILL_CLASS(PushManager, SingletonSceneObject<PushManager>)
public:
    QUILL_NESTED_ENUM_VALUES(kTYPE, (Mission, 0), (NotConnected3Hours, 1), (NotConnected1Day, 2), (NotConnected3Days, 3))
    static constexpr std::string_view kPERMISSION_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    static constexpr int kMUST_REQUEST_PUSH_PERMISSION_API_LEVEL = 33;

    using Callback = std::function<void()>;

    /// A reminder as it would be handed to the platform.
    struct Reminder {
        kTYPE m_Type { kTYPE::Mission };
        std::string m_Title;
        std::string m_Body;
        int64_t m_DelaySeconds { 0 };
    };

    /// Called when the player touches start: cancels every reminder.
    void Initialization();
    /// Whether the platform wants the permission asked for (API level above 32).
    static bool IsMustRequestPushPermission();
    /// Grants at once: `grantedCallback` runs (if given); the other two never run here.
    void RequestPushPermissionAndroid(Callback grantedCallback, Callback deniedCallback, Callback deniedAndDontAskAgainCallback);
    /// The platform's answers: each runs its pending callback, if any, and clears all three.
    void OnPushPermissionGrantedCallback(const std::string& message);
    void OnPushPermissionDeniedCallback(const std::string& message);
    void OnPushPermissionDeniedAndDontAskAgainCallback(const std::string& message);

    /// Prepares the three not-connected reminders, when a record is loaded and push is on.
    void RegistAll();
    /// Cancels every reminder kind.
    void UnregistAll();
    /// The reminders prepared since the last cancel.
    const std::vector<Reminder>& Reminders() const { return m_Reminders; }

    void DisposeObject() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Pending {
        Callback m_Granted;
        Callback m_Denied;
        Callback m_DeniedAndDontAskAgain;
    };

    void OnApplicationFocus(bool hasFocus);
    void Regist(kTYPE type, int32_t titleCode, int32_t bodyCode, int64_t delaySeconds);
    /// Runs `which` of the pending callbacks (moved out first) and clears all three.
    void Answer(Callback Pending::*which, const char* name, const std::string& message);

    Pending m_Pending;
    std::vector<Reminder> m_Reminders;
    ListenerList<bool>::Id m_FocusListener { 0 };
};

}
