/*
 * Walks the steps of every episode and reports what would go wrong in play, then checks the choice
 * table from its own side. CheckScripts builds one EpisodeCheck per episode, which indexes the
 * steps by number and makes two passes: the first checks the choices and gathers their button
 * steps, the second checks each step's files, texts and branch with that set at hand.
 * CheckChoiceTable compares the table's rows with the groups the steps offer and with the item and
 * character tables. Findings go to the shared Problems list.
 */
#include "ScriptChecks.h"
#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

namespace checker {

namespace {

using game::VNStoryData;
using game::VNSelectData;

std::string StepName(const VNStoryData& step) { return "step " + std::to_string(step.INDEX); }

/// The answers of a choice group, in table order.
std::vector<const VNSelectData*> Answers(const Content& content, int group)
{
    // The pointers lead into content.Tables.Selects, so they hold only while that table stays
    // unchanged; an unknown group gives an empty list.
    std::vector<const VNSelectData*> answers;
    for (const VNSelectData& row : content.Tables.Selects)
        if (row.GROUP_CODE == group)
            answers.push_back(&row);
    return answers;
}

// Checks one episode. It keeps references to the content and the episode and pointers to its
// steps, so both must outlive it.
class EpisodeCheck {
public:
    EpisodeCheck(const Content& content, const Episode& episode, Problems& problems)
        : m_Content(content), m_Episode(episode), m_Problems(problems)
    {
        for (const VNStoryData& step : episode.Steps)
            m_ByIndex.emplace(step.INDEX, &step);   // the first of duplicates, as the player finds them
    }

    void Run()
    {
        CheckNumbering();
        // The choices get a pass of their own so that buttonSteps is complete before CheckLine
        // asks whether a step is a button, whatever order the rows stand in.
        std::set<int> buttonSteps;
        for (const VNStoryData& step : m_Episode.Steps)
            CheckChoice(step, buttonSteps);
        // Carried from step to step: it holds the branches opened by the last choice passed, so
        // this loop must visit the steps in story order.
        std::set<int> branchTypes;
        for (const VNStoryData& step : m_Episode.Steps) {
            CheckPictures(step);
            CheckSounds(step);
            CheckLine(step, buttonSteps.contains(step.INDEX));
            CheckBelongsToAnswer(step, branchTypes);
            if (step.INFERENCE.GROUP_CODE != 0)
                Add(step, "INFERENCE", "the game shows no inference pictures; this step would wait for ever");
            if (step.REWARD.ITEM_CODE != 0)
                Add(step, "REWARD", "the game shows no reward layer; this step would wait for ever");
        }
    }

private:
    void Add(const VNStoryData& step, const std::string& member, const std::string& message)
    {
        m_Problems.Add(m_Episode.File, StepName(step), member, message);
    }

    void CheckNumbering()
    {
        // Returning here matters: the code below reads *seen.begin(), which an empty set does not
        // have.
        if (m_Episode.Steps.empty()) {
            m_Problems.Add(m_Episode.File, "", "", "the episode has no steps");
            return;
        }
        std::set<int> seen;
        for (const VNStoryData& step : m_Episode.Steps)
            if (!seen.insert(step.INDEX).second)
                Add(step, "INDEX", "this step number appears twice; the second is never played");
        if (*seen.begin() != 1)
            m_Problems.Add(m_Episode.File, "", "INDEX", fmt::format("the first step is {}, not 1", *seen.begin()));
        // The set is sorted, so gaps show whatever the row order. For steps 1, 2 and 5, previous
        // is 2 when 5 comes up, and 5 > 3 reports a jump from 2 to 5.
        int previous = *seen.begin();
        for (int index : seen) {
            if (index > previous + 1)
                m_Problems.Add(m_Episode.File, "step " + std::to_string(previous), "INDEX",
                    fmt::format("the steps jump from {} to {}: the episode ends at {}", previous, index, previous));
            previous = index;
        }
    }

    // Checks the answers of the step's choice group one by one and collects their button steps. An
    // answer with an unusable button is reported and passed over, so the remaining answers are
    // still checked.
    void CheckChoice(const VNStoryData& step, std::set<int>& buttonSteps)
    {
        const int group = step.SELECT.GROUP_CODE;
        if (group == 0)
            return;
        auto answers = Answers(m_Content, group);
        if (answers.empty()) {
            Add(step, "SELECT.GROUP_CODE", fmt::format("choice group {} has no answers in {}", group, m_Content.SelectFile));
            return;
        }
        if (step.SELECT.TIME_LIMIT < 0)
            Add(step, "SELECT.TIME_LIMIT", "a time limit cannot be negative");
        // SELECT_TYPE must be unique within one choice only; the set starts empty for each, so a
        // later choice may use the same numbers again.
        std::set<int> types;
        for (const VNSelectData* answer : answers) {
            const std::string where = fmt::format("choice {} answer {}", group, answer->SELECT_INDEX);
            auto button = m_ByIndex.find(answer->BUTTON_INDEX);
            if (button == m_ByIndex.end() || answer->BUTTON_INDEX <= step.INDEX) {
                m_Problems.Add(m_Episode.File, where, "BUTTON_INDEX",
                    fmt::format("the answer's button step {} is not a step after the choice (step {})", answer->BUTTON_INDEX, step.INDEX));
                continue;
            }
            // Recorded before the SELECT_TYPE test, so that CheckLine requires a text even of a
            // button that has no branch.
            buttonSteps.insert(answer->BUTTON_INDEX);
            const int type = button->second->SCRIPT.SELECT_TYPE;
            if (type == 0) {
                m_Problems.Add(m_Episode.File, where, "BUTTON_INDEX",
                    fmt::format("button step {} has SELECT_TYPE 0, so its answer has no branch of its own", answer->BUTTON_INDEX));
                continue;
            }
            if (!types.insert(type).second)
                m_Problems.Add(m_Episode.File, where, "SCRIPT.SELECT_TYPE",
                    fmt::format("two answers of the choice share SELECT_TYPE {}", type));
            CheckRejoins(*button->second, where);
        }
    }

    /// Taking an answer plays the lines of its branch, then jumps over every branch line to the next
    /// common line: there must be one, unless the branch leaves the episode by an escape step.
    void CheckRejoins(const VNStoryData& button, const std::string& where)
    {
        // Both loops move the same index: the first follows the button's own branch, the second
        // goes on from its end to the next common line. With button 10 and step 11 of type 1, step
        // 12 of type 2 and step 13 of type 0, the first stops at 12 and the second returns at 13.
        // A missing step number ends either loop, so a common line beyond a gap does not count.
        const int type = button.SCRIPT.SELECT_TYPE;
        int index = button.INDEX + 1;
        for (auto it = m_ByIndex.find(index); it != m_ByIndex.end() && it->second->SCRIPT.SELECT_TYPE == type;
             it = m_ByIndex.find(++index))
            if (it->second->ESCAPE != VNStoryData::kESCAPE::None)
                return;
        for (auto it = m_ByIndex.find(index); it != m_ByIndex.end(); it = m_ByIndex.find(++index))
            if (it->second->SCRIPT.SELECT_TYPE == 0)
                return;
        m_Problems.Add(m_Episode.File, where, "SCRIPT.SELECT_TYPE",
            fmt::format("the branch of button step {} never rejoins a common line (SELECT_TYPE 0) and ends no episode by an escape", button.INDEX));
    }

    /// A branch line belongs to an answer of the last choice before it.
    void CheckBelongsToAnswer(const VNStoryData& step, std::set<int>& branchTypes)
    {
        // A choice step replaces the open branches with those of its own answers, and its own
        // SELECT_TYPE is not tested. Before the first choice the set is empty, so a line with a
        // non-zero type is reported there.
        if (step.SELECT.GROUP_CODE != 0) {
            branchTypes.clear();
            for (const VNSelectData* answer : Answers(m_Content, step.SELECT.GROUP_CODE))
                if (auto button = m_ByIndex.find(answer->BUTTON_INDEX); button != m_ByIndex.end())
                    branchTypes.insert(button->second->SCRIPT.SELECT_TYPE);
            return;
        }
        const int type = step.SCRIPT.SELECT_TYPE;
        if (type != 0 && !branchTypes.contains(type))
            Add(step, "SCRIPT.SELECT_TYPE", fmt::format("the line belongs to branch {}, which no answer of the choice before it opens", type));
    }

    void NeedFile(const VNStoryData& step, const std::string& member, const std::string& bundle, const std::string& path)
    {
        if (!m_Content.HasBundleFile(bundle, path))
            Add(step, member, fmt::format("{} is missing from bundle {}", path, bundle));
    }

    void CheckPictures(const VNStoryData& step)
    {
        if (!step.BG.IMAGE_NAME.empty())
            NeedFile(step, "BG.IMAGE_NAME", "bg", "Textures/BG/" + step.BG.IMAGE_NAME + ".png");
        for (const auto& illust : step.ILLUST) {
            const bool video = illust.TYPE == game::VNIllustData::kTYPE::Video;
            NeedFile(step, "ILLUST.IMAGE_NAME", "illust", "Textures/Illust/" + illust.IMAGE_NAME + (video ? ".mp4" : ".png"));
        }
        if (!step.SCREEN_EFFECT.IMAGE_NAME.empty())
            NeedFile(step, "SCREEN_EFFECT.IMAGE_NAME", "screeneffect", "Textures/ScreenEffect/" + step.SCREEN_EFFECT.IMAGE_NAME + ".png");
        for (const auto& character : step.CHARACTER) {
            // A character missing from the table still has its pictures checked, since their
            // folder is built from CODE alone.
            if (!m_Content.Tables.FindCharacter(character.CODE))
                Add(step, "CHARACTER.CODE", fmt::format("character {} is not in the character table", character.CODE));
            const std::string folder = fmt::format("Textures/Character/Char_{}/", character.CODE);
            NeedFile(step, "CHARACTER.BODY", "character", folder + fmt::format("body_{}.png", character.BODY));
            if (character.FACE != 0)
                NeedFile(step, "CHARACTER.FACE", "character", folder + fmt::format("face_{}.png", character.FACE));
            // Three eye frames are needed for each character shown. The three mouth frames are
            // needed only when MOUTH is zero or false.
            for (int frame = 1; frame <= 3; ++frame) {
                NeedFile(step, "CHARACTER (eye frames)", "character", folder + fmt::format("eyes_{}.png", frame));
                if (!character.MOUTH)
                    NeedFile(step, "CHARACTER.MOUTH", "character", folder + fmt::format("mouth_{}.png", frame));
            }
        }
    }

    void CheckSounds(const VNStoryData& step)
    {
        // An empty name and "1" name no file, so neither is looked up; the same holds for SFX
        // below.
        if (!step.SOUND.BGM.empty() && step.SOUND.BGM != "1")
            NeedFile(step, "SOUND.BGM", "bgm", "Sounds/BGM/" + step.SOUND.BGM + ".ogg");
        if (!step.SOUND.SFX.empty() && step.SOUND.SFX != "1")
            NeedFile(step, "SOUND.SFX", "sfx", "Sounds/SFX/" + step.SOUND.SFX + ".wav");
    }

    void CheckLine(const VNStoryData& step, bool isButton)
    {
        const int name = step.SCRIPT.NAME_CODE;
        if (name > 1) {
            // Bundle content reads names from the bundle table, the resource-folder preview from the local one.
            if (!m_Content.BundleTexts.contains(name))
                Add(step, "SCRIPT.NAME_CODE", fmt::format("speaker name {} is not in STRING_SERVER", name));
            if (!m_Content.LocalTexts.contains(name))
                Add(step, "SCRIPT.NAME_CODE", fmt::format("speaker name {} is not in STRING_LOCAL", name));
        }
        // Only a button must have a text. Another step may leave all nine columns empty, but once
        // one is filled the language rules apply.
        m_Content.Languages.Check(TextsOf(step.SCRIPT), isButton, m_Episode.File, StepName(step) + " SCRIPT", m_Problems);
    }

    const Content& m_Content;
    const Episode& m_Episode;
    Problems& m_Problems;
    std::map<int, const VNStoryData*> m_ByIndex;
};

}

void CheckScripts(const Content& content, Problems& problems)
{
    for (const auto& [name, episode] : content.Episodes)
        EpisodeCheck(content, episode, problems).Run();
}

void CheckChoiceTable(const Content& content, Problems& problems)
{
    std::set<int> offered;
    for (const auto& [name, episode] : content.Episodes)
        for (const VNStoryData& step : episode.Steps)
            offered.insert(step.SELECT.GROUP_CODE);
    // Answer numbers must be unique over the whole table, not just within their group.
    std::set<int> indexes;
    for (const VNSelectData& row : content.Tables.Selects) {
        const std::string where = fmt::format("answer {}", row.SELECT_INDEX);
        if (!indexes.insert(row.SELECT_INDEX).second)
            problems.Add(content.SelectFile, where, "SELECT_INDEX", "the answer number appears twice");
        if (!offered.contains(row.GROUP_CODE))
            problems.Add(content.SelectFile, where, "GROUP_CODE", fmt::format("no step offers choice group {}", row.GROUP_CODE));
        if (row.PAY.NEED_INDEX != 0 && !content.Tables.FindItem(row.PAY.NEED_INDEX))
            problems.Add(content.SelectFile, where, "PAY.NEED_INDEX", fmt::format("item {} is not in the item table", row.PAY.NEED_INDEX));
        // Both sides are yes-or-no values that must agree: item 3 with amount 0 and item 0 with
        // amount 5 are reported, item 0 with amount 0 is a free answer.
        if ((row.PAY.NEED_INDEX != 0) != (row.PAY.NEED_QTY > 0))
            problems.Add(content.SelectFile, where, "PAY", "a price needs both an item and a positive amount");
        for (const auto& reward : row.REWARD) {
            // The reward type decides which table ITEM_CODE refers to: characters for FAVOR, items
            // for the other types. A FAVOR code of 1 is accepted without a row in the character
            // table.
            const bool favor = reward.TYPE == int32_t(VNSelectData::REWARD_TYPE::FAVOR);
            if (favor && reward.ITEM_CODE != 1 && !content.Tables.FindCharacter(reward.ITEM_CODE))
                problems.Add(content.SelectFile, where, "REWARD.ITEM_CODE", fmt::format("character {} is not in the character table", reward.ITEM_CODE));
            if (!favor && !content.Tables.FindItem(reward.ITEM_CODE))
                problems.Add(content.SelectFile, where, "REWARD.ITEM_CODE", fmt::format("item {} is not in the item table", reward.ITEM_CODE));
        }
    }
}

}
