#pragma once
// The publisher SDK as far as this game reaches it, in a stand-in of our own: the machine has no
// advertising network, so a rewarded video ends the way a tester chose (watched to the end, closed
// early, or failed to load), chosen by `--rewarded-ad` for a run or by the settings record. A watched
// or closed video shows our stand-in screen for a moment, so a tester sees where an advertisement runs.
#include "data/SettingData.h"
#include <functional>
#include <optional>
#include <string_view>

namespace game {

class PublisherSdk {
public:
    struct Callbacks {
        std::function<void()> Rewarded;
        std::function<void()> Closed;
        std::function<void()> Failed;
    };

    /// Shows a rewarded video; exactly one of the callbacks runs when it is over.
    static void ShowRewardedVideo(Callbacks callbacks);

    /// The outcome for this run: the command line's, else the settings record's.
    static SettingData::kREWARDED_AD Outcome();
    /// Replaces the outcome for this run (tests; none: back to the command line and settings).
    static void SetOutcome(std::optional<SettingData::kREWARDED_AD> outcome);
    /// Registers `--rewarded-ad watched|closed|failed` with the command line.
    static void RegisterOption();

    /// Where the blocked words live: a resource {"WORDS": [...]}, matched anywhere in a name, letters
    /// of the Latin alphabet in either case.
    static constexpr std::string_view kBLOCKED_WORDS_PATH = "PublisherSdk/BlockedWords";
    /// The blocked-words check of a player's name: answers once with (no blocked word in it, the check
    /// ran); a name may be used only when both are true. A word list that cannot be read is logged and
    /// blocks nothing: the player's own name is never replaced because of our mistake.
    static void CheckBlockedWords(std::string_view text, const std::function<void(bool, bool)>& callback);
};

}
