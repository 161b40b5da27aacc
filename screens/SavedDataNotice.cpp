#include "screens/SavedDataNotice.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/storage/PreferenceStore.h"
#include "server/DeviceSigner.h"
#include "server/FirebaseManager.h"
#include "server/NetworkManager.h"
#include "shell/PreferenceManager.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

namespace {

using Outcome = engine::PreferenceStore::Opening::Outcome;

// Whether the player was told that progress cannot be saved, and not yet that it can again.
bool s_ToldNotSaving = false;
uint64_t s_ResumeListener = 0;

std::string Filled(int32_t code, std::string_view value)
{
    std::string text = TextManager::Instance().GetLocalText(code);
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

bool WasReadBack(const engine::PreferenceStore::Opening& opening, std::string_view key)
{
    return std::find(opening.ReadBackKeys.begin(), opening.ReadBackKeys.end(), key) != opening.ReadBackKeys.end();
}

// The lines that let the player restore the account the game server keeps.
std::string AccountLines()
{
    std::string lines = Filled(SavedDataNotice::kTEXT_ACCOUNT_ID, FirebaseManager::GetUUID());
    if (const std::string code = DeviceSigner::RestoreCode(); !code.empty())
        lines += "\n" + Filled(SavedDataNotice::kTEXT_RESTORE_CODE, code);
    return lines;
}

void ListenForSavingAgain()
{
    if (s_ResumeListener != 0)
        return;
    s_ResumeListener = PreferenceManager::OnSavingResumed.Add([] {
        if (!s_ToldNotSaving)
            return;
        s_ToldNotSaving = false;
        UIToast::ShowText(TextManager::Instance().GetLocalText(SavedDataNotice::kTEXT_SAVING_AGAIN));
    });
}

}

std::string SavedDataNotice::AtSignIn()
{
    TextManager& texts = TextManager::Instance();
    const bool lostRecord = DataManager::Instance()->LostSavedProgress();
    const engine::PreferenceStore* store = PreferenceManager::Instance()->Store();
    const bool server = NetworkManager::Instance()->Transport().HasServer();
    if (!store)
        return lostRecord ? texts.GetLocalText(kTEXT_LOST_PROGRESS) : std::string();

    const engine::PreferenceStore::Opening& opening = store->HowOpened();
    std::string message;
    if (store->IsHolding()) {
        message = texts.GetLocalText(kTEXT_NOT_SAVING);
        s_ToldNotSaving = true;
        ListenForSavingAgain();
        engine::Log::Warning("SavedDataNotice - progress cannot be saved on this device ({}); the player is told", opening.Problem);
    } else if (opening.Result == Outcome::Renewed && server) {
        const bool accountKept = WasReadBack(opening, engine::Device::kIdentifierKey) && WasReadBack(opening, DeviceSigner::kPREF_SECRET);
        message = texts.GetLocalText(accountKept ? kTEXT_DAMAGED_ACCOUNT_KEPT : kTEXT_DAMAGED_ACCOUNT_LOST);
    } else if (opening.Result == Outcome::Renewed && !WasReadBack(opening, UserData::kRecordName)) {
        message = texts.GetLocalText(kTEXT_LOST_PROGRESS);
    } else {
        return lostRecord ? texts.GetLocalText(kTEXT_LOST_PROGRESS) : std::string();
    }
    if (server)
        message += "\n" + AccountLines();
    return message;
}

}
