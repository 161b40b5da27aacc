#include "StoryGraphCheck.h"
#include "data/Constants.h"
#include "data/FavorRules.h"
#include "data/InventoryRules.h"
#include "data/StoryRules.h"
#include "engine/core/Record.h"
#include <deque>
#include <fmt/format.h>
#include <map>
#include <set>

namespace checker {

namespace {

using game::DirectionData;
using game::UserData;

/// Favour an episode can grant: for each way of playing it (favour one character in every choice,
/// or take no favour at all), the favour per character that way earns.
using FavourWays = std::vector<std::map<int32_t, int32_t>>;

FavourWays WaysOfPlaying(const Content& content, const std::string& file)
{
    // Starts with one empty way, no favour, so even an episode without a script can be passed
    // through.
    FavourWays ways { {} };
    auto episode = content.Episodes.find(file);
    if (episode == content.Episodes.end())
        return ways;
    std::set<int32_t> favoured;
    std::vector<std::vector<const game::VNSelectData*>> choices;
    for (const auto& step : episode->second.Steps) {
        if (step.SELECT.GROUP_CODE == 0)
            continue;
        auto& answers = choices.emplace_back();
        for (const auto& row : content.Tables.Selects)
            if (row.GROUP_CODE == step.SELECT.GROUP_CODE) {
                answers.push_back(&row);
                for (const auto& reward : row.REWARD)
                    if (reward.TYPE == int32_t(game::VNSelectData::REWARD_TYPE::FAVOR))
                        favoured.insert(reward.ITEM_CODE);
            }
    }
    // Summed, because one answer may hold several rewards for the same character.
    auto favourOf = [](const game::VNSelectData& row, int32_t character) {
        int32_t sum = 0;
        for (const auto& reward : row.REWARD)
            if (reward.TYPE == int32_t(game::VNSelectData::REWARD_TYPE::FAVOR) && reward.ITEM_CODE == character)
                sum += reward.QTY;
        return sum;
    };
    // One way per character: in each choice the answer best for that character is taken, the first
    // one on a tie. For character 2, an answer giving 2 to it and 1 to character 3 beats one
    // giving 5 to character 3, and both of its gains are counted.
    for (int32_t character : favoured) {
        std::map<int32_t, int32_t> gained;
        for (const auto& answers : choices) {
            const game::VNSelectData* best = nullptr;
            for (const auto* row : answers)
                if (!best || favourOf(*row, character) > favourOf(*best, character))
                    best = row;
            if (best)
                for (const auto& reward : best->REWARD)
                    if (reward.TYPE == int32_t(game::VNSelectData::REWARD_TYPE::FAVOR))
                        gained[reward.ITEM_CODE] += reward.QTY;
        }
        ways.push_back(std::move(gained));
    }
    return ways;
}

/// What tells two simulated players apart for the rest of the story.
std::string StateKey(const UserData& user)
{
    // Scene 3, round 1, favour 10 for character 2 and episode 5 cleared in round 1 give
    // "3/1|2:10,|5@1,". Cash is left out, so players who differ only in what they paid count as
    // one.
    std::string key = fmt::format("{}/{}|", user.STORY.SCENE_NUMBER, user.STORY.ROUND);
    for (const auto& favour : user.STORY.FAVOR)
        key += fmt::format("{}:{},", favour.INDEX, favour.QTY);
    key += "|";
    for (const auto& clear : user.STORY.CLEAR)
        key += fmt::format("{}@{},", clear.INDEX, clear.ROUND);
    return key;
}

// Both limits bound the search: the first on distinct states seen, the second on the highest round
// still followed.
constexpr size_t kMaxPlayers = 200000;
constexpr int32_t kMaxRounds = 4;

}

void CheckStoryGraph(const Content& content, Problems& problems)
{
    const auto& tables = content.Tables;
    const auto& table = tables.Directions;
    const std::string file = "Scripts/DIRECTION_SEQ.json (bundle scripts)";
    if (table.empty()) {
        problems.Add(file, "", "", "the episode table has no rows");
        return;
    }
    std::map<int32_t, FavourWays> ways;
    for (const auto& row : table)
        ways.emplace(row.INDEX, WaysOfPlaying(content, row.DIRECTION_FILE));

    std::set<int32_t> reached;
    std::set<std::string> seen;
    std::deque<UserData> players;
    UserData fresh;
    game::rules::AddItem(fresh, game::Constants::kITEM_CASH, 1000000);   // every price can be paid
    players.push_back(fresh);
    bool truncated = false;
    auto visit = [&](UserData&& next) {
        if (next.STORY.ROUND <= kMaxRounds && seen.insert(StateKey(next)).second)
            players.push_back(std::move(next));
    };
    while (!players.empty()) {
        if (seen.size() > kMaxPlayers) {
            truncated = true;
            break;
        }
        UserData player = std::move(players.front());
        players.pop_front();
        // The episode the lobby offers, and the endings the ending screen offers at this scene.
        std::vector<const DirectionData*> offered;
        if (const DirectionData* next = game::rules::NextDirection(&player, table))
            offered.push_back(next);
        for (const auto& row : table)
            if (row.SCENE_NUMBER.CURRENT == player.STORY.SCENE_NUMBER && player.STORY.SCENE_NUMBER != 0
                && game::rules::IsEndingCondition(player, table, &row) && std::ranges::find(offered, &row) == offered.end())
                offered.push_back(&row);
        for (const DirectionData* row : offered) {
            reached.insert(row->INDEX);
            for (const auto& gained : ways[row->INDEX]) {
                UserData next = player;
                if (!game::rules::StartStory(next, tables, row->INDEX))
                    continue;
                for (const auto& [character, qty] : gained)
                    next.STORY.TEMP_FAVOR.push_back({ character, qty });
                if (game::rules::ClearStory(next, tables, 0, *row, {}))
                    visit(std::move(next));
            }
            if (row->TYPE == DirectionData::kTYPE::Special) {
                UserData skipped = player;
                game::rules::SkipStory(skipped, *row);
                visit(std::move(skipped));
            }
        }
    }
    if (truncated)
        problems.Add(file, "", "", fmt::format("more than {} different players' paths; the rest of the story was not followed", kMaxPlayers));
    for (const auto& row : table) {
        if (row.TYPE == DirectionData::kTYPE::Gift) {
            const game::ItemData* gift = tables.FindItem(row.PAY.NEED_INDEX);
            if (!gift || gift->ITEM_TYPE != game::ItemData::kTYPE::Gift)
                problems.Add(file, fmt::format("episode {}", row.INDEX), "PAY.NEED_INDEX",
                    fmt::format("a gift episode is played by giving gift item {}, which is not a gift of the item table", row.PAY.NEED_INDEX));
            continue;
        }
        if (reached.contains(row.INDEX) || truncated)
            continue;
        const bool ending = row.TYPE == DirectionData::kTYPE::Ending || row.TYPE == DirectionData::kTYPE::Hidden;
        problems.Add(file, fmt::format("episode {}", row.INDEX), "SCENE_NUMBER",
            fmt::format("{} {} ({}) is never reached from the first episode, whatever the player chooses",
                ending ? "the ending" : "the episode", row.INDEX, row.DIRECTION_FILE));
    }
    for (const auto& entry : content.Episodes) {
        const auto& name = entry.first;
        if (std::ranges::none_of(table, [&](const DirectionData& row) { return row.DIRECTION_FILE == name; }))
            problems.Add(entry.second.File, "", "", "no row of the episode table plays this script");
    }
}

}
