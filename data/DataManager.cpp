#include "data/DataManager.h"
#include "data/Constants.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "server/NetworkManager.h"
#include "shell/GameManager.h"
#include "shell/PreferenceManager.h"
#include "shell/TimeExtension.h"
#include "shell/UtilManagerExtension.h"

namespace game {

namespace {
constexpr auto kPlainJson = PreferenceManager::kTYPE::None;

void RestartClockTick()
{
    // Without a manager there is no tick to clear, and the new time is kept all the same.
    if (auto* gameManager = GameManager::Instance())
        gameManager->ClearTick();
}
}

game::UserMissionData* DataManager::UserMissionData()
{
    if (!m_UserData)
        return nullptr;
    // Index 0 stands for no mission, so this getter can change the record; once a row is picked,
    // later calls return the same one.
    if (m_UserData->MISSION.INDEX == 0)
        m_UserData->MISSION.INDEX = TableManager::Instance()->PickMission(0);
    return &m_UserData->MISSION;
}

void DataManager::SetServerDT(int64_t dt)
{
    if (!m_ServerData)
        m_ServerData.emplace();
    m_ServerData->DT = dt;
    RestartClockTick();
}

void DataManager::LoadSettingData()
{
    // An unreadable text is kept aside by the preference manager; the device's settings are then
    // the defaults, which the player can set again.
    m_SettingData = PreferenceManager::Instance()->Load<game::SettingData>(kPlainJson).value_or(game::SettingData {});
}

bool DataManager::SaveSettingData()
{
    return PreferenceManager::Instance()->Save(m_SettingData, kPlainJson);
}

void DataManager::SetServerData(const std::function<void(bool)>& callback)
{
    RestartClockTick();
    // Filled as a local and moved in whole, so nothing from earlier server data survives.
    game::ServerData server;
    server.DT = UtilManagerExtension::TimeToMilliseconds();
    server.ESSENTIAL_VERSION = Constants::kVERSION;
    server.REVIEW_VERSION = 0;
    server.VERSION.VERSION_CODE = Constants::kVERSION;
    m_ServerData = std::move(server);
    if (callback)
        callback(false);
}

void DataManager::SetUserDataLocal()
{
    PreferenceManager& prefs = *PreferenceManager::Instance();
    std::optional<game::UserData> loaded = prefs.Load<game::UserData>(kPlainJson);
    if (!loaded) {
        m_LostSavedProgress = true;
        m_HoldSaving = !prefs.KeptAsideKey(game::UserData::kRecordName);
        if (m_HoldSaving)
            engine::Log::Error("DataManager::SetUserDataLocal - the saved UserData cannot be read nor kept aside; "
                               "playing on a fresh record that is not saved, so the stored one stays");
        else
            engine::Log::Error("DataManager::SetUserDataLocal - the saved UserData cannot be read; it is kept aside "
                               "and a fresh record takes its place");
        loaded.emplace();
    }
    m_UserData = std::move(loaded);

    int64_t now = NetworkManager::GetCurrentTime();
    if (TimeExtension::IsDifferentDay(now, m_UserData->DT))
        m_UserData->AD = AdData {};
    if (m_UserData->LOBBY_CHARACTER == 0)
        m_UserData->LOBBY_CHARACTER = kDEFAULT_LOBBY_CHARACTER;
    m_UserData->DT = now;
    m_UserData->ACTIVE_DT = now;
    SaveUserData();
}

bool DataManager::SaveUserData()
{
    if (!m_UserData) {
        engine::Log::Error("DataManager::SaveUserData - no record is loaded");
        return false;
    }
    if (m_HoldSaving) {
        engine::Log::Error("DataManager::SaveUserData - held back: the unreadable saved UserData could not be kept aside");
        return false;
    }
    return PreferenceManager::Instance()->Save(*m_UserData, kPlainJson);
}

QUILL_REGISTER_COMPONENT(DataManager)

}
