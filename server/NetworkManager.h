#pragma once
// NetworkManager: the game's link to its server and the owner of the game clock. It builds the JSON
// body of every server request, sends it through the run's ServerTransport, and merges the answer into
// the player record held by DataManager. Each request carries its own continuation; a continuation
// runs at most once, only after a merged answer, and is skipped when null.
//
// Screens change the record through DataManager's operations of the same names. With a configured
// server DataManager hands each of them that has a request here to this component, so that the
// server's record is the one that counts; without one only ReqClearInvalidMail and ReqRestoreAccount
// are used, and the local transport answers them (server/README.md).
// Reached as NetworkManager::Instance(); lives for the run.
#include "data/DataManager.h"
#include "data/ItemData.h"
#include "data/SettingData.h"
#include "server/FirebaseManager.h"
#include "server/ServerTransport.h"
#include "engine/tasks/Task.h"
#include "shell/SingletonSceneObject.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <span>
#include <string_view>

namespace game {

class NetworkManager : public SingletonSceneObject<NetworkManager> {
    QUILL_CLASS(NetworkManager, SingletonSceneObject<NetworkManager>)
public:
    /// What the answers tell the open screens, by member name into each screen's own kNOTIFY
    /// (the top bar, the diary, the lobby navigation, the title).
    QUILL_NESTED_ENUM(kNOTIFY, UpdateCash, UpdateHint, UpdateNewMail, UpdateIllust, UpdateNewIllust, SignInSuccess,
        SignInFailure)

    /// The endpoints: one per group of API types (the numbers restart in every group).
    static constexpr std::string_view kFUNCTION_USER = "user";
    static constexpr std::string_view kFUNCTION_ILLUST = "illust";
    static constexpr std::string_view kFUNCTION_MAIL = "mail";
    static constexpr std::string_view kFUNCTION_STORY = "story";
    static constexpr std::string_view kFUNCTION_SHOP = "shop";
    static constexpr std::string_view kFUNCTION_MISSION = "mission";
    static constexpr std::string_view kFUNCTION_ACCOUNT = "account";
    static constexpr std::string_view kFUNCTION_ACTIVE = "active";
    /// API types of the two requests that have no constant of their own in their groups.
    static constexpr int32_t kAPI_TYPE_MAIL_CLEAR_INVALID = 0;
    static constexpr int32_t kAPI_TYPE_ACCOUNT_RESTORE = 1;
    /// Bundle texts: the duplicate-access popup, the restore toasts.
    static constexpr int32_t kTEXT_DUPLICATE_ACCESS = 999999;
    static constexpr int32_t kTEXT_RESTORE_NO_DATA = 7521;
    static constexpr int32_t kTEXT_RESTORE_LINKED_BEFORE = 7522;
    static constexpr int32_t kTEXT_RESTORE_ERROR = 7526;
    /// Local text of the protocol's error popup: a request failed or its answer could not be merged,
    /// and nothing changed.
    static constexpr int32_t kTEXT_REQUEST_FAILED = 10170;

    using Callback = std::function<void()>;
    using ItemQueue = DataManager::ItemQueue;
    using ItemCallback = DataManager::ItemCallback;
    /// The answer object (null on an error) and whether the request failed.
    using ResponseCallback = std::function<void(engine::Json response, bool isError)>;
    using UpdateCallback = std::function<void(engine::Json response, bool isError, const Callback& endCallback)>;

    // ---- the game clock ---------------------------------------------------------------------------
    /// The game clock in UTC epoch milliseconds: the run's server time (ServerData.DT) plus the
    /// seconds of GameManager's tick, rounded to the millisecond. Before the server time is set (the
    /// content-download screen sets it) the clock is the device clock, so early readers get a
    /// real time instead of one near 1970.
    static int64_t GetCurrentTime();
    /// The same instant as local wall-clock milliseconds since the epoch (UTC plus the device's
    /// current offset).
    static int64_t GetLocalCurrentTime();

    // ---- transport ----------------------------------------------------------------------------------
    /// The run's transport, made from the configuration on first use.
    ServerTransport& Transport();
    /// Replaces the transport (tests, tools); requests on their way keep theirs.
    void SetTransport(std::unique_ptr<ServerTransport> transport) { m_Transport = std::move(transport); }

    /// Starts one request task: the progress overlay shows, the body goes to the endpoint `function`,
    /// and once a frame the task looks for the outcome; then the overlay hides and `callback` runs once.
    void Request(std::string_view function, const engine::Json& node, ResponseCallback callback);
    /// The same, handing `endCallback` on to `callback` (used with ResUpdateUserData).
    void RequestUpdate(std::string_view function, const engine::Json& node, UpdateCallback callback, Callback endCallback);

    /// The common members: "UUID", "LOCAL_DT" (text), "API_TYPE", "SERVER_VERSION" (null without
    /// server data) and, once a record exists, "DT" (text).
    static engine::Json GetDefaultNode(int32_t apiType);
    /// Adds `value` under `key` and returns `node`.
    static engine::Json& AddChildNode(engine::Json& node, std::string_view key, engine::Json value);
    static engine::Json MakeChildNode(std::string_view key, engine::Json value);

    /// The merge of an answer: an "ERROR" object stops it (9000, duplicate access, shows the popup
    /// that quits the game); otherwise the answer is merged into the record (not saved), the screens
    /// are told, and `continuation` runs. A failed request, or an answer that cannot be merged whole
    /// (malformed, a member of the wrong type, a number that does not fit), shows the protocol's
    /// error popup and leaves the record as it was; nothing is sent again by itself, since the
    /// server may have applied the request already.
    void ResUpdateUserData(engine::Json& response, bool isError, const Callback& continuation);

    // ---- server operations (bodies in server/README.md) -----------------------------------------
    void ReqShopRewardedAd(Callback callback);
    /// `callback` after the merge (the offerwall passes none; DataManager passes the save).
    void ReqOfferwall(std::string_view name, int32_t reward, Callback callback = {});
    /// Shop row `index` bought with its payment, with the store's receipt `transactionId` and the texts
    /// of the mail a row that does not grant directly brings (DataManager::PurchaseMailText).
    void ReqPurchase(int32_t index, std::string_view transactionId, Callback callback);
    /// The bundle of a watched advertisement of `kind` (rules::AdRewardBundle).
    void ReqAdReward(int32_t kind, Callback callback);
    /// The reward of a gift code the publisher SDK redeemed.
    void ReqGiftCodeReward(std::string_view rewardType, int32_t amount, Callback callback);
    /// "SELECT" lists the choices picked in the episode (`picked`) with one time, or is "" without choices.
    void ReqClearStory(const DirectionData& data, std::span<const int32_t> picked, ItemCallback callback);
    void ReqSendGift(int32_t itemCode, int32_t characterIndex, Callback callback);
    void ReqBuySelect(int32_t index, Callback callback);
    /// The start of episode `index` (a priced one is bought once) and the name typed for the
    /// play-through: both change the record, so a server that keeps it must hear of them too.
    void ReqStartStory(int32_t index, Callback callback);
    void ReqInputName(std::string_view name, Callback callback);
    /// The callback gets the answer's STORY.SELECT_REWARD (zeros when absent).
    void ReqRewardSelect(int32_t index, std::function<void(SelectRewardData)> callback);
    void ReqResetStory(Callback callback);
    void ReqUseHint(Callback callback);
    void ReqSkipStory(const DirectionData& data, Callback callback);
    void ReqObtainEpisodeReward(bool isAd, Callback callback);
    void ReqReview(Callback callback);
    /// Attendance, the tutorial's end and a new lobby character change the record too, so a server
    /// that keeps it hears of them (ReqAttendance below stays the device's own, as before).
    void SendAttendance(int32_t index, bool isAd, ItemCallback callback);
    void ReqTutorialClear(Callback callback);
    void ReqChangeLobbyCharacter(Callback callback);
    /// `callBack` runs on every completion, error or not; nothing is merged.
    void ReqAccountDrop(Callback callBack);
    void ReqStartMission(Callback callback);
    void ReqChangeMission(bool isShowAd, Callback callback);
    void ReqChangeMission(int32_t changeIndex, Callback callback);
    void ReqReductionMission(bool isShowAd, Callback callback);
    void ReqFinishMission(ItemCallback callback);
    /// Asks to clear the mails not valid now (local clock); with none, calls back at once.
    void ReqClearInvalidMail(Callback callback);
    /// An opened mail calls back at once; null asks for every mail.
    void ReqOpenMail(const MailData* data, Callback callback);
    /// 0 means every mail (no "MAIL_ID" is sent).
    void ReqObtainMail(int64_t mailId, ItemCallback callback);
    void ReqDeleteMail(int64_t mailId, Callback callback);
    /// Empties `queue` into the body's "ILLUST".
    void ReqOwnIllust(std::queue<ItemData> queue, std::string_view ownLog, Callback callBack);
    void ReqCheckIllust(int32_t itemCode, Callback callback);
    /// Takes over the account `targetUuid` with the restore code shown on its device. RESULT 1 calls
    /// back; 101, 102 and anything else (or an error) show their toasts.
    void ReqRestoreAccount(std::string_view targetUuid, std::string_view restoreCode, Callback callback);

    // ---- local operations -------------------------------------------------------------------------
    /// Sign-in completes at once: the login type's answer (SignInManager) goes to ResSignIn.
    void ReqSignIn(SettingData::kLOGIN_TYPE type);
    /// Success loads or creates the record and tells the title SignInSuccess; anything else SignInFailure.
    void ResSignIn(FirebaseManager::kAUTH_STATE state);
    void ReqAttendance(int32_t index, bool isAd, ItemCallback callback);

private:
    engine::Task RequestFunction(std::unique_ptr<PendingServerRequest> pending, ResponseCallback callback);
    /// Reads what an operation takes from its answer before the merge (the gained items, the choice
    /// reward); what it cannot read refuses the answer as the merge does.
    using AnswerReader = std::function<void(engine::Json& answer, engine::JsonReadContext& problems)>;
    /// ResUpdateUserData with `readFirst` run on the answer first.
    void MergeAnswer(engine::Json& response, bool isError, const AnswerReader& readFirst, const Callback& continuation);
    static void ShowRequestError();
    /// Sends and merges; `callback` after the merge.
    void SendUpdate(std::string_view function, const engine::Json& node, Callback callback);
    /// Sends, lists the gained items before the merge, merges, then calls back with them.
    void SendObtain(std::string_view function, const engine::Json& node, ItemCallback callback);

    std::unique_ptr<ServerTransport> m_Transport;
};

}
