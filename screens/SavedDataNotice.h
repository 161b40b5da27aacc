#pragma once
// SavedDataNotice: what the player is told of the data saved on the device — at sign-in, when the
// record could not be read, the store was damaged and made afresh, or saves cannot reach the data
// folder (with a game server, with the account's identifier and restore code, so that the progress
// the server keeps can be restored); and once, by a toast, when saves reach the folder again.
#include <cstdint>
#include <string>

namespace game {

struct SavedDataNotice {
    /// Local texts: the record could not be read (the story starts anew, the old one kept aside);
    /// the store was damaged, with a game server, and its account read back or lost; the account
    /// lines; progress cannot be saved; saving works again.
    static constexpr int32_t kTEXT_LOST_PROGRESS = 10092;
    static constexpr int32_t kTEXT_DAMAGED_ACCOUNT_KEPT = 10123;
    static constexpr int32_t kTEXT_DAMAGED_ACCOUNT_LOST = 10124;
    static constexpr int32_t kTEXT_ACCOUNT_ID = 10125;
    static constexpr int32_t kTEXT_RESTORE_CODE = 10126;
    static constexpr int32_t kTEXT_NOT_SAVING = 10127;
    static constexpr int32_t kTEXT_SAVING_AGAIN = 10128;

    /// The message for the title once signed in, or empty when there is nothing to tell. Once told
    /// that progress cannot be saved, the player hears by a toast, once, when saving works again.
    static std::string AtSignIn();
};

}
