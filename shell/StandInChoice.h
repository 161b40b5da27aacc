#pragma once
// How a stand-in of a platform service (the advertising SDK, the platform sign-in) learns how to answer
// in this run: a tester's override first, then the word given to its command-line option, then the
// settings record's choice.
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

/// The answer: `override` when set; else the answer named by the word given to `--option`; else
/// `fromSettings()`. A word that names no answer is warned about (by `who`) and the settings decide.
template<class E> E StandInChoice(const std::optional<E>& override, std::string_view option,
    std::initializer_list<std::pair<std::string_view, E>> words, const std::function<E()>& fromSettings,
    std::string_view who)
{
    if (override)
        return *override;
    const std::string given = engine::AppOptions::Current().ExtraOr(std::string(option));
    std::string known;
    size_t index = 0;
    for (const auto& [word, answer] : words) {
        if (given == word)
            return answer;
        known += (index == 0 ? "" : index + 1 == words.size() ? " or " : ", ") + std::string(word);
        ++index;
    }
    if (!given.empty())
        engine::Log::Warning("{} - --{} {} is not {}; the settings decide", who, option, given, known);
    return fromSettings();
}

}
