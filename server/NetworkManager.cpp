#include "server/NetworkManager.h"
#include "server/SignInManager.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/MailRules.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/TimeExtension.h"
#include "shell/UINetworkProgress.h"
#include "shell/UIToast.h"
#include "shell/UtilManager.h"
#include "shell/UtilManagerExtension.h"
#include <cmath>
#include <string>

namespace game {

namespace {
using engine::Json;

DataManager& Data() { return *DataManager::Instance(); }

// A notice raised while no GameManager exists is dropped, not queued for later.
void Notify(NetworkManager::kNOTIFY code)
{
    if (GameManager::HasInstance())
        GameManager::Instance()->NotifyAll(code);
}

void SetProgress(bool visible)
{
    if (!GameManager::HasInstance())
        return;
    if (visible)
        GameManager::Instance()->Show<UINetworkProgress>();
    else
        GameManager::Instance()->Hide<UINetworkProgress>();
}

void Call(const NetworkManager::Callback& callback)
{
    if (callback)
        callback();
}
}

// ---- the game clock ---------------------------------------------------------------------------------

int64_t NetworkManager::GetCurrentTime()
{
    const game::ServerData* server = DataManager::HasInstance() ? DataManager::Instance()->ServerData() : nullptr;
    // Without server data the time comes from UtilManagerExtension, so values taken before and
    // after that data arrives may not line up.
    if (!server)
        return UtilManagerExtension::TimeToMilliseconds();
    double tick = GameManager::HasInstance() ? GameManager::Instance()->GetTick() : 0.0;
    // DT is in milliseconds and the tick is scaled from seconds: a DT of 1,000,000 and a tick of
    // 2.5 give 1,002,500.
    return server->DT + std::llround(tick * 1000.0);
}

int64_t NetworkManager::GetLocalCurrentTime()
{
    int64_t now = GetCurrentTime();
    // The offset is in seconds: nine hours ahead is 32,400, which adds 32,400,000 ms. The result
    // is a shifted local time, so it must not be compared with values from GetCurrentTime.
    return now + TimeExtension::LocalOffsetSeconds(now) * 1000;
}

// ---- transport --------------------------------------------------------------------------------------

ServerTransport& NetworkManager::Transport()
{
    // Made on first use and kept, so later requests share one transport.
    if (!m_Transport)
        m_Transport = MakeConfiguredTransport();
    return *m_Transport;
}

void NetworkManager::Request(std::string_view function, const Json& node, ResponseCallback callback)
{
    // RequestFunction takes the pending request and the callback by value, so both live in the
    // coroutine for the whole wait and do not depend on the caller's locals.
    StartTask(RequestFunction(Transport().SendBody(function, node), std::move(callback)));
}

void NetworkManager::RequestUpdate(std::string_view function, const Json& node, UpdateCallback callback, Callback endCallback)
{
    // The end callback is not run here: it is handed to the update callback, which decides whether
    // the outcome allows it to run.
    Request(function, node, [callback = std::move(callback), endCallback = std::move(endCallback)](Json response, bool isError) {
        if (callback)
            callback(std::move(response), isError, endCallback);
    });
}

engine::Task NetworkManager::RequestFunction(std::unique_ptr<PendingServerRequest> pending, ResponseCallback callback)
{
    SetProgress(true);
    std::optional<ServerOutcome> outcome;
    try {
        co_await AwaitOutcome(*pending, outcome);
    } catch (const std::exception& e) {
        // Whatever the transport could not cope with fails this request like any other error, so
        // that the overlay goes and the player is told.
        outcome = ServerOutcome { .Error = std::string("reading the answer threw: ") + e.what() };
        engine::Log::Error("NetworkManager - {}", outcome->Error);
    }
    SetProgress(false);
    if (callback)
        callback(outcome->IsError() ? Json(nullptr) : std::move(outcome->Response), outcome->IsError());
}

// The fields that the requests share. Times travel as text; without server data SERVER_VERSION is
// sent as null, while without a user record DT is left out altogether.
Json NetworkManager::GetDefaultNode(int32_t apiType)
{
    Json node = Json::object();
    node["UUID"] = FirebaseManager::GetUUID();
    node["LOCAL_DT"] = std::to_string(GetLocalCurrentTime());
    node["API_TYPE"] = apiType;
    const game::ServerData* server = DataManager::Instance()->ServerData();
    node["SERVER_VERSION"] = server ? Json(server->VERSION.SERVER_VERSION) : Json(nullptr);
    if (const game::UserData* user = DataManager::Instance()->UserData())
        node["DT"] = std::to_string(user->DT);
    return node;
}

// Changes the node it is given and returns that same node, so a call can be nested inside a send;
// a key that already exists is overwritten.
Json& NetworkManager::AddChildNode(Json& node, std::string_view key, Json value)
{
    node[std::string(key)] = std::move(value);
    return node;
}

Json NetworkManager::MakeChildNode(std::string_view key, Json value)
{
    Json node = Json::object();
    return AddChildNode(node, key, std::move(value));
}

void NetworkManager::ResUpdateUserData(Json& response, bool isError, const Callback& continuation)
{
    MergeAnswer(response, isError, {}, continuation);
}

void NetworkManager::ShowRequestError()
{
    PopupManager::Instance()->ShowLocalPopup(kTEXT_REQUEST_FAILED);
}

void NetworkManager::MergeAnswer(Json& response, bool isError, const AnswerReader& readFirst, const Callback& continuation)
{
    // The transport has logged why a request failed.
    if (isError)
        return ShowRequestError();
    if (!response.is_object()) {
        engine::Log::Error("NetworkManager::ResUpdateUserData - the answer is not an object; nothing merged");
        return ShowRequestError();
    }
    if (auto error = response.find("ERROR"); error != response.end()) {
        const Json code = error->is_object() && error->contains("CODE") ? (*error)["CODE"] : Json(nullptr);
        response.erase(error);
        if (code.is_number_integer() && code.get<int64_t>() == Constants::kERROR_DUPLICATE_ACCESS)
            PopupManager::Instance()->ShowPopup(kTEXT_DUPLICATE_ACCESS, true, &UtilManager::KillApp);
        else
            engine::Log::Warning("NetworkManager::ResUpdateUserData - the server answered the error {}", code.dump());
        return;
    }
    engine::JsonReadContext problems;
    if (readFirst)
        readFirst(response, problems);
    const std::optional<rules::MergeNotices> merged = problems.Ok() ? Data().ParseResponse(response, problems) : std::nullopt;
    if (!merged) {
        engine::Log::Error("NetworkManager::ResUpdateUserData - the answer cannot be merged ({}); the record is unchanged",
            problems.Summary());
        return ShowRequestError();
    }
    const rules::MergeNotices& notices = *merged;
    if (notices.UpdateCash)
        Notify(kNOTIFY::UpdateCash);
    if (notices.UpdateHint)
        Notify(kNOTIFY::UpdateHint);
    if (notices.UpdateNewMail)
        Notify(kNOTIFY::UpdateNewMail);
    if (notices.UpdateIllust) {
        Notify(kNOTIFY::UpdateIllust);
        Notify(kNOTIFY::UpdateNewIllust);
    }
    Call(continuation);
}

void NetworkManager::SendUpdate(std::string_view function, const Json& node, Callback callback)
{
    Request(function, node, [this, callback = std::move(callback)](Json response, bool isError) {
        ResUpdateUserData(response, isError, callback);
    });
}

void NetworkManager::SendObtain(std::string_view function, const Json& node, ItemCallback callback)
{
    Request(function, node, [this, callback = std::move(callback)](Json response, bool isError) {
        std::optional<ItemQueue> gained;
        MergeAnswer(
            response, isError,
            [&](Json& answer, engine::JsonReadContext& problems) {
                // Counted against the record before the merge changes it; a null list reaches the
                // callback empty.
                auto obtained = answer.find("OBTAIN_ITEM");
                gained = Data().ParseToObtainItem(obtained != answer.end() ? &*obtained : nullptr, problems);
            },
            [&] {
                if (callback)
                    callback(gained ? std::move(*gained) : ItemQueue {});
            });
    });
}

// ---- server operations ------------------------------------------------------------------------------

void NetworkManager::ReqShopRewardedAd(Callback callback)
{
    SendUpdate(kFUNCTION_SHOP, GetDefaultNode(Constants::kAPI_TYPE_SHOP_REWARDED_AD), std::move(callback));
}

void NetworkManager::ReqOfferwall(std::string_view name, int32_t reward, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_SHOP_OFFERWALL);
    AddChildNode(node, "NAME", std::string(name));
    AddChildNode(node, "REWARD", reward);
    SendUpdate(kFUNCTION_SHOP, node, std::move(callback));
}

void NetworkManager::ReqPurchase(int32_t index, std::string_view transactionId, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_SHOP_PURCHASE);
    AddChildNode(node, "INDEX", index);
    AddChildNode(node, "TRANSACTION_ID", std::string(transactionId));
    // The mail text for this index is looked up on the device and travels with the purchase.
    AddChildNode(node, "LOCALIZATION", engine::ToJson(DataManager::PurchaseMailText(index)));
    SendUpdate(kFUNCTION_SHOP, node, std::move(callback));
}

void NetworkManager::ReqAdReward(int32_t kind, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_SHOP_AD_REWARD);
    SendUpdate(kFUNCTION_SHOP, AddChildNode(node, "ADS_ITEM", kind), std::move(callback));
}

void NetworkManager::ReqGiftCodeReward(std::string_view rewardType, int32_t amount, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_SHOP_GIFT_CODE);
    AddChildNode(node, "REWARD_TYPE", std::string(rewardType));
    SendUpdate(kFUNCTION_SHOP, AddChildNode(node, "AMOUNT", amount), std::move(callback));
}

void NetworkManager::ReqClearStory(const DirectionData& data, std::span<const int32_t> picked, ItemCallback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_CLEAR_V4);
    AddChildNode(node, "INDEX", data.INDEX);
    if (picked.empty()) {
        AddChildNode(node, "SELECT", "");
    } else {
        // One moment for the whole clear: every choice and "DT" carry the same time.
        const std::string now = std::to_string(GetCurrentTime());
        Json select = Json::object();
        for (int32_t index : picked)
            select[std::to_string(index)] = now;
        select["DT"] = now;
        AddChildNode(node, "SELECT", std::move(select));
    }
    SendObtain(kFUNCTION_STORY, node, std::move(callback));
}

void NetworkManager::ReqSendGift(int32_t itemCode, int32_t characterIndex, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_SEND_GIFT);
    AddChildNode(node, "ITEM_CODE", itemCode);
    AddChildNode(node, "CHARACTER_INDEX", characterIndex);
    SendUpdate(kFUNCTION_STORY, node, std::move(callback));
}

void NetworkManager::ReqBuySelect(int32_t index, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_SELECT_BUY);
    SendUpdate(kFUNCTION_STORY, AddChildNode(node, "INDEX", index), std::move(callback));
}

void NetworkManager::ReqStartStory(int32_t index, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_START);
    SendUpdate(kFUNCTION_STORY, AddChildNode(node, "INDEX", index), std::move(callback));
}

void NetworkManager::ReqInputName(std::string_view name, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_INPUT_NAME);
    SendUpdate(kFUNCTION_STORY, AddChildNode(node, "NAME", std::string(name)), std::move(callback));
}

void NetworkManager::ReqRewardSelect(int32_t index, std::function<void(SelectRewardData)> callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_SELECT_REWARD);
    AddChildNode(node, "INDEX", index);
    Request(kFUNCTION_STORY, node, [this, callback = std::move(callback)](Json response, bool isError) {
        SelectRewardData reward;
        MergeAnswer(
            response, isError,
            [&](Json& answer, engine::JsonReadContext& problems) {
                auto story = answer.find("STORY");
                if (story == answer.end() || !story->is_object())
                    return;
                if (auto it = story->find("SELECT_REWARD"); it != story->end()) {
                    problems.Path.push_back("STORY.SELECT_REWARD");
                    engine::ReadRecord(*it, reward, problems);
                    problems.Path.pop_back();
                    story->erase(it);
                }
            },
            [&] {
                if (callback)
                    callback(reward);
            });
    });
}

void NetworkManager::ReqResetStory(Callback callback)
{
    SendUpdate(kFUNCTION_STORY, GetDefaultNode(Constants::kAPI_TYPE_STORY_RESET), std::move(callback));
}

void NetworkManager::ReqUseHint(Callback callback)
{
    SendUpdate(kFUNCTION_STORY, GetDefaultNode(Constants::kAPI_TYPE_STORY_USE_HINT), std::move(callback));
}

void NetworkManager::ReqSkipStory(const DirectionData& data, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_SKIP);
    SendUpdate(kFUNCTION_STORY, AddChildNode(node, "NEXT_SCENE_NUMBER", data.SCENE_NUMBER.NEXT), std::move(callback));
}

void NetworkManager::ReqObtainEpisodeReward(bool isAd, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_STORY_OBTAIN_EPISODE_REWARD);
    // The flag is sent as the number 1 or 0 here, while the attendance and mission requests send a
    // JSON boolean.
    SendUpdate(kFUNCTION_STORY, AddChildNode(node, "AD", isAd ? 1 : 0), std::move(callback));
}

void NetworkManager::ReqReview(Callback callback)
{
    SendUpdate(kFUNCTION_USER, GetDefaultNode(Constants::kAPI_TYPE_USER_REVIEW), std::move(callback));
}

// This is the form that goes to the server; ReqAttendance goes to DataManager and does not call it
// directly.
void NetworkManager::SendAttendance(int32_t index, bool isAd, ItemCallback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_USER_ATTENDANCE_V2);
    AddChildNode(node, "INDEX", index);
    SendObtain(kFUNCTION_USER, AddChildNode(node, "AD", isAd), std::move(callback));
}

void NetworkManager::ReqTutorialClear(Callback callback)
{
    SendUpdate(kFUNCTION_USER, GetDefaultNode(Constants::kAPI_TYPE_USER_TUTORIAL_CLEAR), std::move(callback));
}

void NetworkManager::ReqChangeLobbyCharacter(Callback callback)
{
    SendUpdate(kFUNCTION_USER, GetDefaultNode(Constants::kAPI_TYPE_USER_LOBBY_CHARACTER), std::move(callback));
}

// The callback runs whatever the outcome, even after a failed request, and the answer is not
// looked at. A caller therefore can't take the call as proof that the server dropped the account.
void NetworkManager::ReqAccountDrop(Callback callBack)
{
    Request(kFUNCTION_USER, GetDefaultNode(Constants::kAPI_TYPE_USER_ACCOUNT_DROP),
        [callBack = std::move(callBack)](Json, bool) { Call(callBack); });
}

void NetworkManager::ReqStartMission(Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MISSION_START);
    const game::UserMissionData* mission = Data().UserMissionData();
    // Without a mission record the index sent is 0.
    SendUpdate(kFUNCTION_MISSION, AddChildNode(node, "INDEX", mission ? mission->INDEX : 0), std::move(callback));
}

void NetworkManager::ReqChangeMission(bool isShowAd, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MISSION_CHANGE);
    SendUpdate(kFUNCTION_MISSION, AddChildNode(node, "AD", isShowAd), std::move(callback));
}

// The argument's type picks the request: an integer comes here and is sent as INDEX, while a bool
// picks the overload above, which sends AD under another API type. Passing 0 or 1 for a flag would
// therefore ask for a different operation.
void NetworkManager::ReqChangeMission(int32_t changeIndex, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MISSION_FREE_CHANGE);
    SendUpdate(kFUNCTION_MISSION, AddChildNode(node, "INDEX", changeIndex), std::move(callback));
}

void NetworkManager::ReqReductionMission(bool isShowAd, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MISSION_REDUCTION);
    SendUpdate(kFUNCTION_MISSION, AddChildNode(node, "AD", isShowAd), std::move(callback));
}

void NetworkManager::ReqFinishMission(ItemCallback callback)
{
    SendObtain(kFUNCTION_MISSION, GetDefaultNode(Constants::kAPI_TYPE_MISSION_COMPLETE), std::move(callback));
}

void NetworkManager::ReqClearInvalidMail(Callback callback)
{
    const game::UserData* user = Data().UserData();
    // Validity is judged by the local time, not the plain game clock; a missing user record counts
    // as having no invalid mail.
    const std::vector<int64_t> invalid = user ? rules::GetInvalidMailIds(*user, GetLocalCurrentTime()) : std::vector<int64_t> {};
    // With nothing to clear, no request is sent and the callback runs at once, so a caller can
    // chain its next step on it in this case too.
    if (invalid.empty()) {
        Call(callback);
        return;
    }
    // The ids are sent as the keys of an object with null values: mails 12 and 15 become the keys
    // 12 and 15, each holding null.
    Json mails = Json::object();
    for (int64_t id : invalid)
        mails[std::to_string(id)] = nullptr;
    Json node = GetDefaultNode(kAPI_TYPE_MAIL_CLEAR_INVALID);
    AddChildNode(node, "MAIL", std::move(mails));
    RequestUpdate(kFUNCTION_MAIL, node,
        [this](Json response, bool isError, const Callback& endCallback) { ResUpdateUserData(response, isError, endCallback); },
        std::move(callback));
}

void NetworkManager::ReqOpenMail(const MailData* data, Callback callback)
{
    // A mail whose OPEN_DT is already set needs no request, so the callback runs at once. A null
    // mail is still sent, but without a MAIL_ID.
    if (data && data->OPEN_DT != 0) {
        Call(callback);
        return;
    }
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MAIL_OPEN);
    if (data)
        AddChildNode(node, "MAIL_ID", std::to_string(data->MAIL_ID));
    SendUpdate(kFUNCTION_MAIL, node, std::move(callback));
}

void NetworkManager::ReqObtainMail(int64_t mailId, ItemCallback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MAIL_OBTAIN);
    // An id of 0 names no single mail, so MAIL_ID is left out of the request; ReqDeleteMail
    // follows the same rule.
    if (mailId != 0)
        AddChildNode(node, "MAIL_ID", std::to_string(mailId));
    SendObtain(kFUNCTION_MAIL, node, std::move(callback));
}

void NetworkManager::ReqDeleteMail(int64_t mailId, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_MAIL_DELETE);
    if (mailId != 0)
        AddChildNode(node, "MAIL_ID", std::to_string(mailId));
    SendUpdate(kFUNCTION_MAIL, node, std::move(callback));
}

void NetworkManager::ReqOwnIllust(std::queue<ItemData> queue, std::string_view ownLog, Callback callBack)
{
    Json illust = Json::object();
    // The queue is a copy, so draining it leaves the caller's own untouched. Entries are keyed by
    // item code, so the last one wins: item 5 with UNLOCK_INDEX 1 followed by item 5 with
    // UNLOCK_INDEX 2 sends only the second.
    for (; !queue.empty(); queue.pop()) {
        const ItemData& item = queue.front();
        illust[std::to_string(item.ITEM_CODE)] = { { "ITEM_CODE", item.ITEM_CODE }, { "UNLOCK_INDEX", item.UNLOCK_INDEX }, { "LOG", ownLog } };
    }
    Json node = GetDefaultNode(Constants::kAPI_TYPE_ILLUST_OBTAIN);
    AddChildNode(node, "ILLUST", std::move(illust));
    // The caller's callback comes before the two notices, so whatever it changes is in place when
    // the listeners react. The notices are raised here even if the merge has already raised them.
    SendUpdate(kFUNCTION_ILLUST, node, [callBack = std::move(callBack)] {
        Call(callBack);
        Notify(kNOTIFY::UpdateIllust);
        Notify(kNOTIFY::UpdateNewIllust);
    });
}

void NetworkManager::ReqCheckIllust(int32_t itemCode, Callback callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_ILLUST_CHECK);
    // Keeps the order of ReqOwnIllust, callback first, but adds only the UpdateNewIllust notice.
    SendUpdate(kFUNCTION_ILLUST, AddChildNode(node, "ITEM_CODE", itemCode), [callback = std::move(callback)] {
        Call(callback);
        Notify(kNOTIFY::UpdateNewIllust);
    });
}

void NetworkManager::ReqRestoreAccount(std::string_view targetUuid, std::string_view restoreCode, Callback callback)
{
    Json node = GetDefaultNode(kAPI_TYPE_ACCOUNT_RESTORE);
    AddChildNode(node, "UUID", FirebaseManager::GetUUID());
    AddChildNode(node, "TARGET_UUID", std::string(targetUuid));
    AddChildNode(node, "RESTORE_CODE", std::string(restoreCode));
    SetProgress(true);
    Request(kFUNCTION_ACCOUNT, node, [callback = std::move(callback)](Json response, bool isError) {
        Json result = nullptr;
        if (!isError && response.is_object()) {
            if (auto it = response.find("RESULT"); it != response.end()) {
                result = std::move(*it);
                response.erase(it);
            }
        }
        const int64_t code = result.is_number_integer() ? result.get<int64_t>() : -1;
        if (code == 1) {
            engine::Log::Info("Account restore: linked");
            Call(callback);
        } else if (code == 101) {
            engine::Log::Info("Account restore: no record for that code");
            UIToast::ShowBundleText(kTEXT_RESTORE_NO_DATA);
        } else if (code == 102) {
            engine::Log::Info("Account restore: this device was linked before");
            UIToast::ShowBundleText(kTEXT_RESTORE_LINKED_BEFORE);
        } else {
            engine::Log::Info("Account restore: error (result {})", code);
            UIToast::ShowBundleText(kTEXT_RESTORE_ERROR);
        }
    });
}

// ---- local operations -------------------------------------------------------------------------------

void NetworkManager::ReqSignIn(SettingData::kLOGIN_TYPE type)
{
    SignInManager::SignIn(type, [type](FirebaseManager::kAUTH_STATE state) {
        // The settings remember how the player last signed in, for the next start and the settings screen.
        if (state == FirebaseManager::kAUTH_STATE::Success && Data().SettingData().LOGIN_TYPE != type) {
            Data().SettingData().LOGIN_TYPE = type;
            Data().SaveSettingData();
        }
        NetworkManager::Instance()->ResSignIn(state);
    });
}

void NetworkManager::ResSignIn(FirebaseManager::kAUTH_STATE state)
{
    if (state != FirebaseManager::kAUTH_STATE::Success) {
        Notify(kNOTIFY::SignInFailure);
        return;
    }
    // The local record is set up before the notice, because listeners of SignInSuccess may read it
    // straight away; a sign-in that did not succeed leaves it untouched.
    Data().SetUserDataLocal();
    Data().SetPrologueName("");
    Notify(kNOTIFY::SignInSuccess);
}

void NetworkManager::ReqAttendance(int32_t index, bool isAd, ItemCallback callback)
{
    Data().ReqAttendance(index, isAd, callback);
}

QUILL_REGISTER_COMPONENT(NetworkManager)

}
