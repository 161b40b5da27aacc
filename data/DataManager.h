#pragma once
// DataManager: owner of the player's state — the device settings, the player record and the run's
// server information. The record is loaded once at sign-in, changed only through the player
// operations, and saved whole after every change. Reached as DataManager::Instance(); lives until
// the restart disposes it.
#include "data/ServerData.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <list>
#include <optional>
#include <string>

namespace game {

class DataManager : public SingletonSceneObject<DataManager> {
    QUILL_CLASS(DataManager, SingletonSceneObject<DataManager>)
public:
    /// Text keys of the toasts for a missing quantity.
    static constexpr int32_t kTEXT_NEED_GEM = 5008;
    static constexpr int32_t kTEXT_NEED_HINT = 5009;
    /// The lobby character of a record that names none.
    static constexpr int32_t kDEFAULT_LOBBY_CHARACTER = 2;

    // ---- the current objects (none is copied) ----------------------------------------------------
    game::SettingData& SettingData() { return m_SettingData; }
    /// Null until SetServerData.
    game::ServerData* ServerData() { return m_ServerData ? &*m_ServerData : nullptr; }
    /// Null until sign-in (SetUserDataLocal); never null afterwards.
    game::UserData* UserData() { return m_UserData ? &*m_UserData : nullptr; }
    game::UserAttendanceData* UserAttendanceData() { return m_UserData ? &m_UserData->ATTENDANCE : nullptr; }
    AdData* UserAdData() { return m_UserData ? &m_UserData->AD : nullptr; }
    std::vector<MailData>* UserMailData() { return m_UserData ? &m_UserData->MAIL : nullptr; }
    StoryData* UserStoryData() { return m_UserData ? &m_UserData->STORY : nullptr; }
    /// The current mission; a record without one first gets a random mission row (saved with the
    /// next saving operation).
    game::UserMissionData* UserMissionData();

    /// The base of the game clock; setting it restarts the clock's tick so that the clock goes on
    /// from the new value. Setting it before SetServerData creates the server data.
    int64_t ServerDT() const { return m_ServerData ? m_ServerData->DT : 0; }
    void SetServerDT(int64_t dt);

    /// Where an episode was last left while stories come from the resource folder; 0 = none.
    int32_t PrologueLastIndex() const { return m_PrologueLastIndex; }
    void SetPrologueLastIndex(int32_t index) { m_PrologueLastIndex = index; }
    /// The name last typed in the name popup; emptied at each sign-in.
    const std::string& PrologueName() const { return m_PrologueName; }
    void SetPrologueName(std::string name) { m_PrologueName = std::move(name); }
    /// Illustrations newly granted by the last server update.
    std::list<int32_t>& ListOfNewIllust() { return m_ListOfNewIllust; }

    // ---- start of a run ------------------------------------------------------------------------
    /// Loads the settings (defaults on a fresh device, or when the stored ones cannot be read).
    void LoadSettingData();
    /// Saves the settings whole; false (logged) when the store refused them.
    bool SaveSettingData();
    /// Restarts the clock's tick and builds the run's server data with the local defaults, then calls
    /// `callback(false)` (no error) when one is given.
    void SetServerData(const std::function<void(bool)>& callback = {});
    /// Sign-in: loads the record (a fresh one when none is saved), renews the advertisement counters
    /// on a new local day, names the default lobby character, stamps the sign-in time and saves.
    void SetUserDataLocal();

    /// Saves the record whole; false (logged) when nothing was saved: no record, the store refused
    /// it, or saving is held back to protect a saved record that could not be read nor kept aside.
    bool SaveUserData();

    /// Whether the saved progress could not be read at sign-in and a fresh record took its place; the
    /// title screen tells the player so.
    bool LostSavedProgress() const { return m_LostSavedProgress; }

private:
    game::SettingData m_SettingData;
    std::optional<game::UserData> m_UserData;
    std::optional<game::ServerData> m_ServerData;
    std::list<int32_t> m_ListOfNewIllust;
    int32_t m_PrologueLastIndex { 0 };
    std::string m_PrologueName;
    bool m_LostSavedProgress { false };
    /// Set when an unreadable saved record could not be copied aside: saving would destroy it.
    bool m_HoldSaving { false };
};

}
