/*
 * Keeps a list of prepared reminders in step with the application's focus: losing focus fills it
 * through RegistAll and Regist, and regaining it empties it through UnregistAll. Awake subscribes
 * to the focus event and OnDestroy unsubscribes with the stored id. Answers about the notification
 * permission take a separate path, in which the three public handlers share Answer.
 */
#include "services/PushManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/UtilManager.h"
#include "text/TextManager.h"

namespace game {

void PushManager::Awake()
{
    // The listener captures this, so the id must be kept: OnDestroy needs it to unsubscribe before
    // the object is gone.
    m_FocusListener = GameManager::OnApplicationFocusEvent.Add([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void PushManager::OnDestroy() { GameManager::OnApplicationFocusEvent.Remove(m_FocusListener); }

void PushManager::DisposeObject()
{
    m_Pending = {};
    m_Reminders.clear();
    SingletonSceneObject<PushManager>::DisposeObject();
}

void PushManager::Initialization() { UnregistAll(); }

bool PushManager::IsMustRequestPushPermission() { return UtilManager::GetAndoridAPILevel() >= kMUST_REQUEST_PUSH_PERMISSION_API_LEVEL; }

void PushManager::RequestPushPermissionAndroid(Callback grantedCallback, Callback deniedCallback, Callback deniedAndDontAskAgainCallback)
{
    // The platform is never asked on this machine: the permission counts as granted, which is the path
    // the settings screen relies on to switch push on.
    m_Pending = {};
    // Runs inside the request itself, so the caller must be ready for the answer before this
    // method returns.
    if (grantedCallback)
        grantedCallback();
}

void PushManager::Answer(Callback Pending::*which, const char* name, const std::string& message)
{
    engine::Log::Info("PushManager::{} - {}", name, message);
    // Moved out before all three are cleared and called last, so a callback that touches the
    // pending set is not undone by the clearing.
    Callback action = std::move(m_Pending.*which);
    m_Pending = {};
    if (action)
        action();
}

void PushManager::OnPushPermissionGrantedCallback(const std::string& message) { Answer(&Pending::m_Granted, "OnPushPermissionGrantedCallback", message); }
void PushManager::OnPushPermissionDeniedCallback(const std::string& message) { Answer(&Pending::m_Denied, "OnPushPermissionDeniedCallback", message); }
void PushManager::OnPushPermissionDeniedAndDontAskAgainCallback(const std::string& message)
{
    Answer(&Pending::m_DeniedAndDontAskAgain, "OnPushPermissionDeniedAndDontAskAgainCallback", message);
}

void PushManager::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        UnregistAll();
    else
        RegistAll();
}

void PushManager::RegistAll()
{
    DataManager* data = DataManager::Instance();
    // The loaded record is tested before the push setting; if either is absent or off, the list
    // stays as it was.
    if (!data->UserData() || !data->SettingData().PUSH)
        return;
    // Delays are in seconds: 3 × 3600 = 10800, 24 × 3600 = 86400 and 3 × 86400 = 259200.
    Regist(kTYPE::NotConnected3Hours, 7014, 7015, 10800);
    Regist(kTYPE::NotConnected1Day, 7016, 7017, 86400);
    Regist(kTYPE::NotConnected3Days, 7018, 7019, 259200);
}

void PushManager::Regist(kTYPE type, int32_t titleCode, int32_t bodyCode, int64_t delaySeconds)
{
    // A zero or negative delay drops the reminder silently, without a log entry.
    if (delaySeconds <= 0)
        return;
    const TextManager& texts = TextManager::Instance();
    Reminder reminder { type, texts.GetBundleText(titleCode), texts.GetBundleText(bodyCode), delaySeconds };
    // Logged before the move below, which may leave the title and body strings empty.
    engine::Log::Info("PushManager::Regist - {} in {} s: \"{}\" / \"{}\"", engine::EnumName(type), delaySeconds, reminder.m_Title, reminder.m_Body);
    m_Reminders.push_back(std::move(reminder));
}

void PushManager::UnregistAll()
{
    if (!m_Reminders.empty())
        engine::Log::Info("PushManager::UnregistAll - {} reminders cancelled", m_Reminders.size());
    m_Reminders.clear();
}

QUILL_REGISTER_COMPONENT(PushManager)

}
