#pragma once
// DataManager: owner of the player's state — the device settings, the player record and the run's
// server information. The record is loaded once at sign-in, changed only through the player
// operations, and saved whole after every change. Reached as DataManager::Instance(); lives until
// the restart disposes it.
#include "data/DirectionData.h"
#include "data/FavorRules.h"
#include "data/ItemData.h"
#include "data/MissionData.h"
#include "data/ResponseMerge.h"
#include "data/ServerData.h"
#include "data/StoryRules.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <list>
#include <optional>
#include <queue>
#include <span>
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

    // ---- the player operations ------------------------------------------------------------------
    // Each Req… checks its preconditions (refused: nothing saved, no callback), changes the record
    // through its rule, saves the record once, and calls back only after that save succeeded. A
    // failed save logs an error and puts the record back as it was before the operation.
    // With a game server configured, every operation NetworkManager has a request for goes to the
    // server instead; its answer is merged, saved and told to the screens before the continuation
    // runs, and a refused or failed request calls nothing back.
    using kGIFT_STATE = rules::kGIFT_STATE;
    using ItemQueue = std::queue<ItemQtyData>;
    using Callback = std::function<void()>;
    using ItemCallback = std::function<void(ItemQueue)>;

    int32_t GetItemQty(int32_t itemCode) const;
    /// When false and `isShowShopPopup`, sends the player to the shop with a toast naming what is
    /// missing (through the installed ShortageShop).
    bool HasItemQty(int32_t itemCode, int32_t qty, bool isShowShopPopup) const;
    /// Each one saved change; false when refused or not saved. They change the device's record only:
    /// with a game server configured they are refused (logged), since the server would never hear of
    /// them and its next answer naming the item would undo them. The screens grant through the Req…
    /// operations below, which a server applies too.
    bool AddItem(int32_t itemCode, int32_t qty);
    bool SpendItem(int32_t itemCode, int32_t qty);
    bool AddFavor(int32_t charCode, int32_t qty);
    /// Held items of one kind (TableManager's item table).
    std::vector<ItemQtyData> GetUserItems(ItemData::kTYPE type) const;
    int32_t GetFavor(int32_t characterIndex) const;
    kGIFT_STATE IsUsableGiftItem(int32_t itemCode, int32_t characterIndex) const;
    void ReqSendGift(int32_t itemCode, int32_t characterIndex, const Callback& callback);

    void ReqStartStory(int32_t index, const Callback& callback);
    /// Records the clear with the choices picked in it (the story manager's); calls back with an empty queue.
    void ReqClearStory(const DirectionData& data, std::span<const int32_t> picked, const ItemCallback& callback);
    void ReqSkipStory(const DirectionData& data, const Callback& callback);
    void ReqResetStory(const Callback& callback);
    void ReqInputName(std::string name, const Callback& callback);
    bool IsClearStory(int32_t index) const;
    bool IsClearStoryAll(int32_t index) const;
    bool IsPurchaseStory(int32_t index) const;
    /// Direction `directionIndex` lists `selectIndex` among the choices of its last clear.
    bool IsSelectedIndex(int32_t directionIndex, int32_t selectIndex) const;
    /// Whether an ending row may be entered now (TableManager's episode table).
    bool IsEndingCondition(const DirectionData* data) const;
    void ReqObtainEpisodeReward(bool isAd, const Callback& callback);
    void ReqBuySelect(int32_t index, const Callback& callback);
    bool IsPurchaseSelect(int32_t selectIndex) const;
    void ReqRewardSelect(int32_t index, const std::function<void(SelectRewardData)>& callback);
    void ReqUseHint(const Callback& callback);

    bool IsOwnIllust(int32_t itemCode) const;
    bool IsNewIllust(int32_t itemCode) const;
    bool HasNewIllust() const;
    void ReqCheckIllust(int32_t itemCode, const Callback& callback);

    /// TableManager's row of the current mission; null when none.
    const MissionData* GetCurrentMissionData();
    int64_t GetRemainMissionSeconds() const;
    bool IsCompleteMission() const;
    void ReqStartMission(const Callback& callback);
    void ReqFinishMission(const ItemCallback& callback);
    void ReqChangeMission(bool isShowAd, const Callback& callback);
    void ReqChangeMission(int32_t changeIndex, const Callback& callback);
    void ReqReductionMission(bool isShowAd, const Callback& callback);
    bool IsValidAttendance() const;
    void ReqAttendance(int32_t index, bool isAd, const ItemCallback& callback);

    void ReqShopRewardedAd(const Callback& callback);
    /// Gems from an offerwall provider (`name`); saved, then `callback` (the offerwall passes none).
    void ReqOfferwall(std::string_view name, int32_t reward, const Callback& callback = {});
    /// The bundle of a watched advertisement (rules::AdRewardBundle; `kind` is a TovinAdsShopItem
    /// kind or rules::kAD_REWARD_LOBBY_GEMS); refused for a kind that does not exist.
    void ReqAdReward(int32_t kind, const Callback& callback);
    /// The reward of a gift code the publisher SDK redeemed (rules::GiftCodeItems); a type that grants
    /// nothing is logged and refused.
    void ReqGiftCodeReward(std::string_view rewardType, int32_t amount, const Callback& callback);
    void ReqChangeLobbyCharacter(const Callback& callback);
    void ReqTutorialClear(const Callback& callback);
    /// Leaves no record saved, so that the next sign-in starts fresh; the record in memory stays.
    void ReqDropAccount(const Callback& callback);

    /// Null opens every mail.
    void ReqOpenMail(const MailData* data, const Callback& callback);
    void ReqObtainMail(int64_t mailId, const ItemCallback& callback);
    void ReqDeleteMail(int64_t mailId, const Callback& callback);
    const MailData* GetLastMailData() const;
    std::vector<MailData> GetValidMailList() const;
    bool HasNewMail() const;
    bool HasNotObtainMail() const;

    /// Text keys of the mail that brings a shop row's rewards: the title, and the message into which
    /// the text keyed by the shop row index is put.
    static constexpr int32_t kTEXT_SHOP_MAIL_TITLE = 1045;
    static constexpr int32_t kTEXT_SHOP_MAIL_MESSAGE = 1046;
    /// Buys shop row `index` with its payment: `callback()` after the save, then `callbackRan(granted)`
    /// when rewards went straight to the inventory and are to be shown. `transactionId` is the store's
    /// receipt (the shop passes an empty one); only a game server receives it.
    void ReqPurchase(int32_t index, std::string_view transactionId, const Callback& callback, const ItemCallback& callbackRan);
    /// The texts of the mail that brings shop row `index`'s rewards, in the current language.
    static MailLocalizationData PurchaseMailText(int32_t index);

    // ---- a server's answers --------------------------------------------------------------------
    // The merges change the record in memory only: a server-backed record is kept by its server.
    /// Merges an answer without "ERROR" into the signed-in record (see rules::MergeResponse) and
    /// reports what the screens should refresh. All or nothing: an answer with any problem (listed in
    /// `problems`) leaves the record and the new-illustration list exactly as they were and gives
    /// none; so does the lack of a record.
    std::optional<rules::MergeNotices> ParseResponse(engine::Json& response, engine::JsonReadContext& problems);
    /// The items an answer's "OBTAIN_ITEM" grants, counted against the record before the merge; none
    /// for a null or absent node. What cannot be read is listed in `problems`.
    std::optional<ItemQueue> ParseToObtainItem(const engine::Json* node, engine::JsonReadContext& problems) const;
    /// Takes a whole record sent by a server and saves the login type with the settings; a record
    /// with any problem (logged) is refused and nothing changes.
    bool SetUserData(const engine::Json& node, game::SettingData::kLOGIN_TYPE loginType);

    /// Whether the saved progress could not be read at sign-in and a fresh record took its place; the
    /// title screen tells the player so.
    bool LostSavedProgress() const { return m_LostSavedProgress; }

private:
    /// Applies `rule` to the record (it answers false when refused, having changed nothing), saves
    /// once, and on success calls `done`; a failed save puts the record back. Defined with the
    /// operations.
    template<class Rule, class Done> bool Commit(const char* operation, Rule&& rule, Done&& done);
    /// The device's side of ReqDropAccount: no record stays saved; `callback` once that is so.
    void DropSavedRecord(const Callback& callback);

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
