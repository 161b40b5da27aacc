#pragma once
// GiftCodes: the publisher SDK's gift-code redemption, in a stand-in of our own. The codes a tester may
// type are a resource list (Scripts/GIFT_CODES.json: code, reward type, amount, uses allowed); a code is
// matched without regard to case after the spaces around it are trimmed, and how often each code was
// used on this device is kept in the preference store, so a used-up code stays used up after a restart.
// Like the SDK, a redemption reports once, through the action given with it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GiftCodes {
public:
    /// The resource list of redeemable codes.
    static constexpr std::string_view kCODE_LIST_PATH = "Scripts/GIFT_CODES";
    /// Preference key of the use counts (a JSON object: normalized code → uses).
    static constexpr std::string_view kUSE_COUNT_KEY = "GiftCodeUses";
    /// Messages of the result: only kSUCCESS grants anything.
    static constexpr std::string_view kSUCCESS = "success";
    static constexpr std::string_view kEMPTY = "empty";
    static constexpr std::string_view kUNKNOWN = "unknown";
    static constexpr std::string_view kUSED_UP = "used up";
    static constexpr std::string_view kNOT_SAVED = "not saved";

    /// One code of the list.
    struct Entry {
        std::string Code;
        std::string RewardType;
        int32_t Amount { 0 };
        int32_t MaxUse { 1 };
    };
    /// What a redemption reports: the amount, the reward type, the message and the codes involved.
    struct Result {
        int32_t Amount { 0 };
        std::string RewardType;
        std::string Message;
        std::vector<std::string> List;
    };
    using ResultAction = std::function<void(const Result&)>;

    /// Redeems `code` and reports once to `reported`. A success is counted (and saved) before
    /// it is reported; when the count cannot be saved the code is refused, so nothing is granted twice.
    static void Redeem(std::string_view code, const ResultAction& reported);

    /// The code as it is matched: spaces around it trimmed, letters in upper case.
    static std::string Normalize(std::string_view code);
    /// The list read from the resource folder; an unreadable list is logged and gives no codes.
    static std::vector<Entry> LoadCodeList();
    /// Uses of a code on this device so far.
    static int32_t UseCount(std::string_view code);
};

}
