// DataManager's player operations: each applies one rule (data/*Rules.h) to the signed-in record and
// commits it once; the continuation runs only after the record was saved.
#include "data/AccountRules.h"
#include "data/DataManager.h"
#include "data/InventoryRules.h"
#include "data/MailRules.h"
#include "data/MissionRules.h"
#include "data/ShopRules.h"
#include "data/ShortageShop.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "server/NetworkManager.h"
#include "shell/GameManager.h"
#include "shell/Installed.h"
#include "shell/PreferenceManager.h"
#include "shell/UtilManagerExtension.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"

namespace game {

namespace {
// The tables for rules that change the record; queries made for the screens take ScreenTables
// instead. A new method should pick by that split.
const GameTables& RuleTables() { return ServerTableManager::Instance()->Tables(); }
const GameTables& ScreenTables() { return TableManager::Instance()->Tables(); }
int64_t DeviceNow() { return UtilManagerExtension::TimeToMilliseconds(); }
int64_t GameNow() { return NetworkManager::GetCurrentTime(); }

/// A rule that cannot be refused.
template<class F> auto Always(F&& apply)
{
    // The callable is stored inside the returned lambda, so a temporary passed to Always stays
    // alive. What that callable captured by reference must still exist when the rule runs, which
    // holds because Commit runs it before returning.
    return [apply = std::forward<F>(apply)](UserData& user) {
        apply(user);
        return true;
    };
}
void Call(const DataManager::Callback& callback)
{
    // An empty std::function throws when called, so a caller may leave its callback out only
    // because of this test.
    if (callback)
        callback();
}

/// The names the open screens refresh on after a saved change (matched by name, so the record does
/// not know the screens): the top bar's counters and its mail dots.
QUILL_ENUM(kRECORD_NOTIFY, UpdateAssets, UpdateNewMail)

/// Every saved change reaches the open screens as notifications; they re-read only what they show.
void NotifyRecordChanged()
{
    // A save can happen while no game manager exists; there are no screens to tell then, and the
    // change still counts as successful.
    if (!GameManager::HasInstance())
        return;
    GameManager::Instance()->NotifyAll(kRECORD_NOTIFY::UpdateAssets);
    GameManager::Instance()->NotifyAll(kRECORD_NOTIFY::UpdateNewMail);
}

/// The game server of the run, when one is configured: it then applies every operation it has a
/// request for, and the device takes its answer into the record instead of applying the rule itself,
/// so that the server's record is the one that counts. Null plays on the device.
NetworkManager* GameServer()
{
    // Asked again by each operation instead of being remembered, so the choice between server and
    // device follows the transport's present state.
    NetworkManager* network = NetworkManager::Instance();
    return network->Transport().HasServer() ? network : nullptr;
}

/// Whether a change on the device alone must be refused: with a game server the server's record is
/// the one that counts, and its next answer naming the item or character would undo the change.
bool RefusedOnServer(const char* operation)
{
    // False lets the caller's && go on to Commit; true ends the expression there, so the rule
    // never runs.
    if (!GameServer())
        return false;
    engine::Log::Error("DataManager::{} - a game server keeps this record and has no request for it; refused, since its "
                       "next answer would undo a change made on the device alone", operation);
    return true;
}

/// The continuation of a server operation: the merged answer is saved like a local change (the next
/// sign-in reads the saved record) and told to the screens before `done` runs. A failed save keeps the
/// answer in memory, since the server has applied it already.
template<class... Args> std::function<void(Args...)> KeptThen(std::function<void(Args...)> done)
{
    // The pack fits the different callbacks: it is empty for Callback, one ItemQueue for
    // ItemCallback and one SelectRewardData for ReqRewardSelect. The continuation is held by value
    // because the answer may come after the caller's reference is gone, and the DataManager is
    // looked up when the answer is handled.
    return [done = std::move(done)](Args... args) {
        if (!DataManager::Instance()->SaveUserData())
            engine::Log::Error("DataManager - the game server's answer could not be saved on the device; it stays in memory");
        NotifyRecordChanged();
        if (done)
            done(std::move(args)...);
    };
}
}

// Runs in a fixed order: copy the record, apply the rule, save, notify, continue. If a rule takes
// 3 of 10 gems and the save fails, the copy brings back 10 and neither the screens nor `done` hear
// of it. The rule and `done` both run before Commit returns, so callers may capture their locals
// by reference.
template<class Rule, class Done> bool DataManager::Commit(const char* operation, Rule&& rule, Done&& done)
{
    if (!m_UserData) {
        engine::Log::Error("DataManager::{} - no record is loaded", operation);
        return false;
    }
    // The whole record is copied because a rule may touch several parts of it, such as items and
    // mail together. Putting it back replaces the lists' storage, so pointers to their elements do
    // not survive a failed save.
    game::UserData before = *m_UserData;
    // Nothing is restored or logged on this path, so a rule must make its checks before its first
    // change.
    if (!rule(*m_UserData))
        return false;
    if (!SaveUserData()) {
        *m_UserData = std::move(before);
        engine::Log::Error("DataManager::{} - the record could not be saved; the operation is undone", operation);
        return false;
    }
    // The screens are told first, so the continuation starts with them already notified of the new
    // record.
    NotifyRecordChanged();
    done();
    return true;
}

// ---- inventory, favour, gifts ------------------------------------------------------------------

int32_t DataManager::GetItemQty(int32_t itemCode) const { return m_UserData ? rules::GetItemQty(*m_UserData, itemCode) : 0; }

bool DataManager::HasItemQty(int32_t itemCode, int32_t qty, bool isShowShopPopup) const
{
    if (m_UserData && rules::HasItemQty(*m_UserData, itemCode, qty))
        return true;
    if (!isShowShopPopup)
        return false;
    if (ShortageShop* shop = Installed<ShortageShop>::Get())
        shop->OpenForShortage(itemCode);
    else
        engine::Log::Error("DataManager::HasItemQty - short of item {} and no shop is connected to open for it", itemCode);
    return false;
}

bool DataManager::AddItem(int32_t itemCode, int32_t qty)
{
    // The refusal has to stand before the && so that no local change is made under a server. Since
    // the rule cannot refuse, false otherwise means that no record is loaded or that the save
    // failed.
    return !RefusedOnServer("AddItem") && Commit("AddItem", Always([&](game::UserData& u) { rules::AddItem(u, itemCode, qty); }), [] { });
}

bool DataManager::SpendItem(int32_t itemCode, int32_t qty)
{
    // Unlike AddItem, the rule's own answer counts here: when it refuses to spend, the result is
    // false and nothing is written.
    return !RefusedOnServer("SpendItem") && Commit("SpendItem", [&](game::UserData& u) { return rules::SpendItem(u, itemCode, qty); }, [] { });
}

bool DataManager::AddFavor(int32_t charCode, int32_t qty)
{
    return !RefusedOnServer("AddFavor") && Commit("AddFavor", Always([&](game::UserData& u) { rules::AddFavor(u, charCode, qty); }), [] { });
}

std::vector<ItemQtyData> DataManager::GetUserItems(ItemData::kTYPE type) const
{
    return m_UserData ? rules::GetUserItems(*m_UserData, ScreenTables(), type) : std::vector<ItemQtyData> {};
}

int32_t DataManager::GetFavor(int32_t characterIndex) const
{
    return m_UserData ? rules::GetFavor(*m_UserData, characterIndex) : 0;
}

DataManager::kGIFT_STATE DataManager::IsUsableGiftItem(int32_t itemCode, int32_t characterIndex) const
{
    // Without a record the answer is InvalidItem, so callers need no separate test for being
    // signed in.
    return m_UserData ? rules::IsUsableGiftItem(*m_UserData, ScreenTables(), itemCode, characterIndex) : kGIFT_STATE::InvalidItem;
}

void DataManager::ReqSendGift(int32_t itemCode, int32_t characterIndex, const Callback& callback)
{
    // With a server the method ends here, which keeps the gift from being applied twice, once by
    // the server and once by the rule below. The same branch opens the other Req… operations.
    if (NetworkManager* server = GameServer())
        return server->ReqSendGift(itemCode, characterIndex, KeptThen(callback));
    Commit("ReqSendGift", [&](game::UserData& u) { return rules::SendGift(u, RuleTables(), itemCode, characterIndex); },
        [&] { Call(callback); });
}

// ---- episodes and choices ----------------------------------------------------------------------

void DataManager::ReqStartStory(int32_t index, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqStartStory(index, KeptThen(callback));
    Commit("ReqStartStory", [&](game::UserData& u) { return rules::StartStory(u, RuleTables(), index); }, [&] { Call(callback); });
}

void DataManager::ReqClearStory(const DirectionData& data, std::span<const int32_t> picked, const ItemCallback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqClearStory(data, picked, KeptThen(callback));
    Commit("ReqClearStory", [&](game::UserData& u) { return rules::ClearStory(u, RuleTables(), DeviceNow(), data, picked); },
        [&] {
            if (callback)
                callback(ItemQueue {});
        });
}

void DataManager::ReqSkipStory(const DirectionData& data, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqSkipStory(data, KeptThen(callback));
    // Skipping has no refusal of its own; the callback stays away only when no record is loaded or
    // the save fails.
    Commit("ReqSkipStory", Always([&](game::UserData& u) { rules::SkipStory(u, data); }), [&] { Call(callback); });
}

void DataManager::ReqResetStory(const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqResetStory(KeptThen(callback));
    Commit("ReqResetStory", Always([](game::UserData& u) { rules::ResetStory(u); }), [&] { Call(callback); });
}

void DataManager::ReqInputName(std::string name, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqInputName(name, KeptThen(callback));
    // The name is moved out of the parameter, which is right only because Commit applies a rule at
    // most once. The server branch above passes it on without moving.
    Commit("ReqInputName", Always([&](game::UserData& u) { rules::InputName(u, std::move(name)); }), [&] { Call(callback); });
}

bool DataManager::IsClearStory(int32_t index) const { return m_UserData && rules::IsClearStory(*m_UserData, index); }

bool DataManager::IsClearStoryAll(int32_t index) const { return m_UserData && rules::IsClearStoryAll(*m_UserData, index); }

bool DataManager::IsPurchaseStory(int32_t index) const { return m_UserData && rules::IsPurchaseStory(*m_UserData, index); }

bool DataManager::IsSelectedIndex(int32_t directionIndex, int32_t selectIndex) const
{
    return m_UserData && rules::IsSelectedIndex(*m_UserData, directionIndex, selectIndex);
}

bool DataManager::IsEndingCondition(const DirectionData* data) const
{
    return m_UserData && rules::IsEndingCondition(*m_UserData, TableManager::Instance()->GetDirectionData(), data);
}

void DataManager::ReqObtainEpisodeReward(bool isAd, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqObtainEpisodeReward(isAd, KeptThen(callback));
    Commit("ReqObtainEpisodeReward", [&](game::UserData& u) { return rules::ObtainEpisodeReward(u, RuleTables(), isAd); },
        [&] { Call(callback); });
}

void DataManager::ReqBuySelect(int32_t index, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqBuySelect(index, KeptThen(callback));
    Commit("ReqBuySelect", [&](game::UserData& u) { return rules::BuySelect(u, RuleTables(), index); }, [&] { Call(callback); });
}

bool DataManager::IsPurchaseSelect(int32_t selectIndex) const
{
    return m_UserData && rules::IsPurchaseSelect(*m_UserData, selectIndex);
}

void DataManager::ReqRewardSelect(int32_t index, const std::function<void(SelectRewardData)>& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqRewardSelect(index, KeptThen(callback));
    // The rule fills this and the continuation hands it on, since Commit passes no values between
    // the two. It reaches the caller only after a successful save.
    SelectRewardData result;
    Commit("ReqRewardSelect", [&](game::UserData& u) { return rules::RewardSelect(u, RuleTables(), index, result); },
        [&] {
            if (callback)
                callback(result);
        });
}

void DataManager::ReqUseHint(const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqUseHint(KeptThen(callback));
    Commit("ReqUseHint", [](game::UserData& u) { return rules::UseHint(u); }, [&] { Call(callback); });
}

// ---- illustrations -----------------------------------------------------------------------------

bool DataManager::IsOwnIllust(int32_t itemCode) const { return m_UserData && rules::IsOwnIllust(*m_UserData, itemCode); }

bool DataManager::IsNewIllust(int32_t itemCode) const { return m_UserData && rules::IsNewIllust(*m_UserData, itemCode); }

bool DataManager::HasNewIllust() const { return m_UserData && rules::HasNewIllust(*m_UserData); }

void DataManager::ReqCheckIllust(int32_t itemCode, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqCheckIllust(itemCode, KeptThen(callback));
    Commit("ReqCheckIllust", [&](game::UserData& u) { return rules::CheckIllust(u, itemCode); }, [&] { Call(callback); });
}

// ---- missions and attendance -------------------------------------------------------------------

const MissionData* DataManager::GetCurrentMissionData()
{
    // Goes through UserMissionData and not the field, so that a record with index 0 gets a row
    // before the lookup. That possible change is why this method is not const.
    game::UserMissionData* mission = UserMissionData();
    return mission ? TableManager::Instance()->GetMissionData(mission->INDEX) : nullptr;
}

int64_t DataManager::GetRemainMissionSeconds() const
{
    // Without a record this answers 0 while IsCompleteMission answers false, so 0 seconds alone
    // does not prove that a mission is complete.
    return m_UserData ? rules::GetRemainMissionSeconds(*m_UserData, GameNow()) : 0;
}

bool DataManager::IsCompleteMission() const { return m_UserData && rules::IsCompleteMission(*m_UserData, GameNow()); }

void DataManager::ReqStartMission(const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqStartMission(KeptThen(callback));
    // Read before Commit takes its copy, so a mission picked by this call is part of the copy and
    // stays after a failed save. Without a record it is 0, and Commit then stops before the rule
    // can use it.
    const int32_t current = UserMissionData() ? UserMissionData()->INDEX : 0;
    Commit("ReqStartMission", Always([&](game::UserData& u) { rules::StartMission(u, RuleTables(), DeviceNow(), current); }),
        [&] { Call(callback); });
}

void DataManager::ReqFinishMission(const ItemCallback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqFinishMission(KeptThen(callback));
    // Collects what the rule grants; after a refusal or a failed save it is dropped unseen, so the
    // player is not shown items the record does not hold.
    ItemQueue granted;
    Commit("ReqFinishMission", [&](game::UserData& u) { return rules::FinishMission(u, RuleTables(), DeviceNow(), granted); },
        [&] {
            if (callback)
                callback(std::move(granted));
        });
}

void DataManager::ReqChangeMission(bool isShowAd, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqChangeMission(isShowAd, KeptThen(callback));
    Commit("ReqChangeMission", [&](game::UserData& u) { return rules::ChangeMission(u, RuleTables(), DeviceNow(), isShowAd); },
        [&] { Call(callback); });
}

// The argument's type picks the overload: ReqChangeMission(true, …) runs the rule above, while
// ReqChangeMission(1, …) sets the index to 1.
void DataManager::ReqChangeMission(int32_t changeIndex, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqChangeMission(changeIndex, KeptThen(callback));
    // Only the index is replaced; the mission's other fields keep their values.
    Commit("ReqChangeMission", Always([&](game::UserData& u) { u.MISSION.INDEX = changeIndex; }), [&] { Call(callback); });
}

void DataManager::ReqReductionMission(bool isShowAd, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqReductionMission(isShowAd, KeptThen(callback));
    Commit("ReqReductionMission",
        [&](game::UserData& u) { return rules::ReductionMission(u, RuleTables(), DeviceNow(), isShowAd); }, [&] { Call(callback); });
}

bool DataManager::IsValidAttendance() const { return m_UserData && rules::IsValidAttendance(*m_UserData, GameNow()); }

void DataManager::ReqAttendance(int32_t index, bool isAd, const ItemCallback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->SendAttendance(index, isAd, KeptThen(callback));
    // Filled by the rule and moved to the callback once saved, as in ReqFinishMission.
    ItemQueue granted;
    Commit("ReqAttendance",
        [&](game::UserData& u) { return rules::Attendance(u, RuleTables(), DeviceNow(), index, isAd, granted); },
        [&] {
            if (callback)
                callback(std::move(granted));
        });
}

// ---- advertisement, lobby, tutorial, account ---------------------------------------------------

void DataManager::ReqShopRewardedAd(const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqShopRewardedAd(KeptThen(callback));
    Commit("ReqShopRewardedAd", [&](game::UserData& u) { return rules::ShopRewardedAd(u, RuleTables(), DeviceNow()); },
        [&] { Call(callback); });
}

void DataManager::ReqOfferwall(std::string_view name, int32_t reward, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqOfferwall(name, reward, KeptThen(callback));
    // On the device `name` serves only this log line; the amount alone reaches the rule. Commit
    // has already logged the cause, and this adds which provider's reward was affected.
    if (!Commit("ReqOfferwall", Always([&](game::UserData& u) { rules::Offerwall(u, reward); }), [&] { Call(callback); }))
        engine::Log::Error("DataManager::ReqOfferwall - the reward of {} was not kept", name);
}

void DataManager::ReqAdReward(int32_t kind, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqAdReward(kind, KeptThen(callback));
    Commit("ReqAdReward", [&](game::UserData& u) { return rules::AdReward(u, kind); }, [&] { Call(callback); });
}

void DataManager::ReqGiftCodeReward(std::string_view rewardType, int32_t amount, const Callback& callback)
{
    // Tested before the server is chosen, so a type that grants nothing is not sent there either.
    if (rules::GiftCodeItems(rewardType).empty()) {
        engine::Log::Warning("DataManager::ReqGiftCodeReward - reward type \"{}\" grants nothing", rewardType);
        return;
    }
    if (NetworkManager* server = GameServer())
        return server->ReqGiftCodeReward(rewardType, amount, KeptThen(callback));
    // The type is known to grant something by now, but the rule can still refuse, and then the
    // callback does not run.
    Commit("ReqGiftCodeReward", [&](game::UserData& u) { return rules::GiftCodeReward(u, rewardType, amount); },
        [&] { Call(callback); });
}

void DataManager::ReqChangeLobbyCharacter(const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqChangeLobbyCharacter(KeptThen(callback));
    Commit("ReqChangeLobbyCharacter", Always([](game::UserData& u) { rules::ChangeLobbyCharacter(u, RuleTables()); }),
        [&] { Call(callback); });
}

void DataManager::ReqTutorialClear(const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqTutorialClear(KeptThen(callback));
    Commit("ReqTutorialClear", Always([](game::UserData& u) { rules::TutorialClear(u, DeviceNow()); }), [&] { Call(callback); });
}

// The server's continuation copies `callback`, since the answer may come after the caller's
// reference has ended. KeptThen is left out on purpose: saving the record just before dropping it
// would serve nothing.
void DataManager::ReqDropAccount(const Callback& callback)
{
    // The server starts the player afresh too; the drop on the device follows its answer whatever
    // that says, also an error, so that the sign-out after it always happens.
    if (NetworkManager* server = GameServer())
        return server->ReqAccountDrop([callback] { DataManager::Instance()->DropSavedRecord(callback); });
    DropSavedRecord(callback);
}

// m_UserData is left as it is, so a change committed before the next sign-in would write the
// record to the store again.
void DataManager::DropSavedRecord(const Callback& callback)
{
    PreferenceManager& prefs = *PreferenceManager::Instance();
    if (!prefs.HasKey(game::UserData::kRecordName))
        return;
    if (!prefs.Save(game::UserData::kRecordName, "", PreferenceManager::kTYPE::None)) {
        engine::Log::Error("DataManager::ReqDropAccount - the saved record could not be dropped");
        return;
    }
    Call(callback);
}

// ---- mail ----------------------------------------------------------------------------------------

void DataManager::ReqOpenMail(const MailData* data, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqOpenMail(data, KeptThen(callback));
    // `data` may point into the record's own mail list: Commit copies the record but leaves the
    // original in place, so the pointer is still good when the rule runs.
    Commit("ReqOpenMail", Always([&](game::UserData& u) { rules::OpenMail(u, data, DeviceNow()); }), [&] { Call(callback); });
}

void DataManager::ReqObtainMail(int64_t mailId, const ItemCallback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqObtainMail(mailId, KeptThen(callback));
    ItemQueue granted;
    // The rule cannot refuse, so when it grants nothing the save still happens and the callback
    // gets an empty queue.
    Commit("ReqObtainMail", Always([&](game::UserData& u) { rules::ObtainMail(u, mailId, DeviceNow(), granted); }),
        [&] {
            if (callback)
                callback(std::move(granted));
        });
}

void DataManager::ReqDeleteMail(int64_t mailId, const Callback& callback)
{
    if (NetworkManager* server = GameServer())
        return server->ReqDeleteMail(mailId, KeptThen(callback));
    // Deleting counts as done whatever the rule finds under `mailId`, so the callback does not
    // prove that such a mail existed.
    Commit("ReqDeleteMail", Always([&](game::UserData& u) { rules::DeleteMail(u, mailId); }), [&] { Call(callback); });
}

const MailData* DataManager::GetLastMailData() const { return m_UserData ? rules::GetLastMailData(*m_UserData) : nullptr; }

std::vector<MailData> DataManager::GetValidMailList() const
{
    // Returned by value, so a screen may hold the list across later changes, but it must ask again
    // to see them.
    return m_UserData ? rules::GetValidMailList(*m_UserData) : std::vector<MailData> {};
}

bool DataManager::HasNewMail() const { return m_UserData && rules::HasNewMail(*m_UserData); }

bool DataManager::HasNotObtainMail() const { return m_UserData && rules::HasNotObtainMail(*m_UserData); }

// ---- shop -----------------------------------------------------------------------------------------

MailLocalizationData DataManager::PurchaseMailText(int32_t index)
{
    const TextManager& texts = TextManager::Instance();
    std::string message = texts.GetBundleText(kTEXT_SHOP_MAIL_MESSAGE);
    // Only the first marker is replaced, and a message without one is used as it stands. With the
    // message "You bought {0}." and the row text "Gems", the 3 characters of the marker give way
    // to "Gems": "You bought Gems."
    if (size_t at = message.find("{0}"); at != std::string::npos)
        message.replace(at, 3, texts.GetBundleText(index));
    // The texts are already resolved here, so the language is stored beside them to say which one
    // they are in.
    return { .LANGUAGE = LocalizationSettings::Instance().GetCurrentLanguage(), .TITLE = texts.GetBundleText(kTEXT_SHOP_MAIL_TITLE),
        .MESSAGE = std::move(message) };
}

void DataManager::ReqPurchase(int32_t index, std::string_view transactionId, const Callback& callback, const ItemCallback& callbackRan)
{
    // The server charges the payment from its own record; what the player is shown at once follows
    // from the row, as on the device.
    if (NetworkManager* server = GameServer())
        return server->ReqPurchase(index, transactionId, KeptThen(Callback([index, callback, callbackRan] {
            // Runs when the answer has been saved, possibly long after ReqPurchase returned, which
            // is why the index and both callbacks are captured by value.
            Call(callback);
            // The rewards to show are worked out from the shop row, because this continuation
            // receives no items from the server. An empty queue means there is nothing to show.
            if (ItemQueue shown = rules::ShownPurchaseRewards(RuleTables(), index); callbackRan && !shown.empty())
                callbackRan(std::move(shown));
        })));
    // Composed before Commit so that the rule gets finished texts and has no need of the text
    // manager or the current language.
    const MailLocalizationData mailText = PurchaseMailText(index);
    ItemQueue granted;
    Commit("ReqPurchase", [&](game::UserData& u) { return rules::Purchase(u, RuleTables(), index, DeviceNow(), mailText, granted); },
        [&] {
            Call(callback);
            // The purchase itself is reported first, then the rewards. The queue stays empty when
            // the rule put nothing straight into the inventory, and the second callback is then
            // left out.
            if (callbackRan && !granted.empty())
                callbackRan(std::move(granted));
        });
}

// ---- a server's answers --------------------------------------------------------------------------

std::optional<rules::MergeNotices> DataManager::ParseResponse(engine::Json& response, engine::JsonReadContext& problems)
{
    if (!m_UserData) {
        problems.Fail("no record is loaded");
        return std::nullopt;
    }
    // Merged into copies, kept only whole: an answer refused half-way must leave nothing behind.
    game::UserData merged = *m_UserData;
    std::list<int32_t> newIllust = m_ListOfNewIllust;
    const rules::MergeNotices notices = rules::MergeResponse(merged, newIllust, response, problems);
    if (!problems.Ok())
        return std::nullopt;
    m_UserData = std::move(merged);
    m_ListOfNewIllust = std::move(newIllust);
    return notices;
}

std::optional<DataManager::ItemQueue> DataManager::ParseToObtainItem(const engine::Json* node, engine::JsonReadContext& problems) const
{
    static const game::UserData kNothingOwned;
    return rules::ParseToObtainItem(m_UserData ? *m_UserData : kNothingOwned, node, problems);
}

bool DataManager::SetUserData(const engine::Json& node, game::SettingData::kLOGIN_TYPE loginType)
{
    engine::JsonReadContext problems;
    std::list<int32_t> newIllust = m_ListOfNewIllust;
    game::UserData user = rules::ReadWholeRecord(node, newIllust, problems);
    if (!problems.Ok()) {
        engine::Log::Error("DataManager::SetUserData - the record from the server cannot be read ({}); the record is unchanged",
            problems.Summary());
        return false;
    }
    m_UserData = std::move(user);
    m_ListOfNewIllust = std::move(newIllust);
    m_SettingData.LOGIN_TYPE = loginType;
    SaveSettingData();
    return true;
}

}
