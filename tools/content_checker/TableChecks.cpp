/*
 * Follows the references from one content table to another, to the text tables and to the picture
 * files, and reports those that lead nowhere. CheckTables runs a single TableCheck, whose Run goes
 * table by table through the helpers NeedItem and NeedText and ends by comparing row counts with
 * the app's own copies. CheckTexts is separate: it applies the language rules to the texts
 * themselves, where TableCheck mostly asks only whether a text code exists.
 */
#include "TableChecks.h"
#include "data/Constants.h"
#include <fmt/format.h>

namespace checker {

namespace {

// Holds references only, so the content and the problem list must outlive it; CheckTables uses it
// as a temporary within one statement.
class TableCheck {
public:
    TableCheck(const Content& content, Problems& problems) : m_Content(content), m_Problems(problems) {}

    void Run()
    {
        const auto& t = m_Content.Tables;
        for (const auto& row : t.Directions) {
            const std::string where = fmt::format("episode {}", row.INDEX);
            if (!m_Content.Episodes.contains(row.DIRECTION_FILE))
                Add("DIRECTION_SEQ", where, "DIRECTION_FILE", fmt::format("no script Scripts/Story/{}.json", row.DIRECTION_FILE));
            // A NEED_INDEX of 0 means the episode has no price. The rewards below have no such
            // exception: each of their codes must be in the item table.
            if (row.PAY.NEED_INDEX != 0)
                NeedItem("DIRECTION_SEQ", where, "PAY.NEED_INDEX", row.PAY.NEED_INDEX);
            for (const auto& reward : row.REWARD)
                NeedItem("DIRECTION_SEQ", where, "REWARD.ITEM_CODE", reward.ITEM_CODE);
        }
        for (const auto& row : t.Items) {
            const std::string where = fmt::format("item {}", row.ITEM_CODE);
            NeedText("ITEM", where, "ITEM_DESC", row.ITEM_DESC);
            // Only gift items need a character, and CHAR_CODE 1 is accepted without a row in the
            // character table.
            if (row.ITEM_TYPE == game::ItemData::kTYPE::Gift && row.CHAR_CODE != 1 && !t.FindCharacter(row.CHAR_CODE))
                Add("ITEM", where, "CHAR_CODE", fmt::format("character {} is not in the character table", row.CHAR_CODE));
        }
        for (const auto& row : t.Characters)
            for (const auto& line : row.MAP_SCRIPT) {
                NeedText("CHARACTER", fmt::format("character {}", row.INDEX), "MAP_SCRIPT.BASIC", line.BASIC);
                NeedText("CHARACTER", fmt::format("character {}", row.INDEX), "MAP_SCRIPT.GIFT", line.GIFT);
            }
        for (const auto& row : t.Missions) {
            const std::string where = fmt::format("mission {}", row.INDEX);
            if (!m_Content.HasBundleFile("bg", "Textures/BG/" + row.IMAGE_NAME + ".png"))
                Add("MISSION", where, "IMAGE_NAME", fmt::format("no background Textures/BG/{}.png", row.IMAGE_NAME));
            for (const auto& reward : row.REWARD)
                NeedItem("MISSION", where, "REWARD.ITEM_CODE", reward.ITEM_CODE);
        }
        for (const auto& row : t.Attendances) {
            const std::string where = fmt::format("attendance {}", row.INDEX);
            NeedText("ATTENDANCE", where, "STRING_INDEX", row.STRING_INDEX);
            for (const auto& reward : row.REWARD)
                NeedItem("ATTENDANCE", where, "REWARD.ITEM_CODE", reward.ITEM_CODE);
        }
        // These rows are named by their position, counted from 0, so the first row of the table is
        // reported as "row 0".
        for (size_t i = 0; i < t.Tutorials.size(); ++i)
            NeedText("TUTORIAL", fmt::format("row {}", i), "STRING_INDEX", t.Tutorials[i].STRING_INDEX);
        for (size_t i = 0; i < t.CurrencySales.size(); ++i) {
            const auto& row = t.CurrencySales[i];
            NeedText("CURRENCYSALE", fmt::format("row {}", i), "POPUP_SCRIPT.TITLE", row.POPUP_SCRIPT.TITLE);
            NeedText("CURRENCYSALE", fmt::format("row {}", i), "POPUP_SCRIPT.SUB", row.POPUP_SCRIPT.SUB);
            NeedText("CURRENCYSALE", fmt::format("row {}", i), "BUTTON_TEXT", row.BUTTON_TEXT);
        }
        for (const auto& row : t.Gallery) {
            const std::string where = fmt::format("gallery item {}", row.ITEM_CODE);
            NeedItem("GALLERY", where, "ITEM_CODE", row.ITEM_CODE);
            // Unlike the story steps, which may show a video, a gallery item needs a .png
            // illustration.
            if (!m_Content.HasBundleFile("illust", "Textures/Illust/" + row.REPLAY.IMAGE_NAME + ".png"))
                Add("GALLERY", where, "REPLAY.IMAGE_NAME", fmt::format("no illustration Textures/Illust/{}.png", row.REPLAY.IMAGE_NAME));
            NeedText("GALLERY", where, "REPLAY.TITLE_INDEX", row.REPLAY.TITLE_INDEX);
            NeedText("GALLERY", where, "REPLAY.EXPLANATION_INDEX", row.REPLAY.EXPLANATION_INDEX);
            // A DIRECTION_INDEX of 0 means no episode is linked; another value must be found in
            // the episode table.
            if (row.REPLAY.DIRECTION_INDEX != 0 && !t.FindDirection(row.REPLAY.DIRECTION_INDEX))
                Add("GALLERY", where, "REPLAY.DIRECTION_INDEX", fmt::format("episode {} is not in the episode table", row.REPLAY.DIRECTION_INDEX));
        }
        // Lobby lines carry their texts in the row itself instead of a text code, so they go
        // straight to the language rules. Passing true makes a line that is empty in all nine
        // columns a problem.
        for (size_t i = 0; i < t.LobbyScripts.size(); ++i)
            m_Content.Languages.Check(TextsOf(t.LobbyScripts[i].SCRIPT), true, File("LOBBY_SCRIPT"),
                fmt::format("row {} SCRIPT", i), m_Problems);
        using game::Constants;
        // Only the presence of a row for each key is checked, not the value it holds. A new
        // constant that the rules come to read has to be added to this list to be covered.
        for (int32_t key : { Constants::kVALUE_DAILY_SHOP_AD_REWARD, Constants::kVALUE_DAILY_SHOP_AD_DELAY,
                 Constants::kVALUE_UNLOCK_ROOM, Constants::kVALUE_MISSION_NEED_TIME, Constants::kVALUE_MISSION_CHANGE_PRICE,
                 Constants::kVALUE_MISSION_CHANGE_AD_COOLDOWN, Constants::kVALUE_MISSION_REDUCTION_AD_TIME,
                 Constants::kVALUE_MISSION_REDUCTION_AD_COOLDOWN, Constants::kVALUE_MISSION_REDUCTION_PRICE,
                 Constants::kVALUE_MISSION_REDUCTION_TIME, Constants::kVALUE_START_AD_IS_EPISODE_INDEX,
                 Constants::kVALUE_MAIN_EPISODE_REWARD, Constants::kVALUE_MAIN_EPISODE_REWARD_AD,
                 Constants::kVALUE_FAVOR_SMALL, Constants::kVALUE_FAVOR_MIDDLE })
            if (!t.FindValue(key))
                Add("VALUE", fmt::format("key {}", key), "INDEX", "the rules read this value; it is missing");
        CheckServerCopies();
    }

private:
    // The name shown to the author: "ITEM" becomes "Scripts/ITEM.json (bundle scripts)".
    std::string File(const char* table) const { return fmt::format("Scripts/{}.json (bundle scripts)", table); }

    void Add(const char* table, const std::string& where, const std::string& member, const std::string& message)
    {
        m_Problems.Add(File(table), where, member, message);
    }

    void NeedItem(const char* table, const std::string& where, const std::string& member, int32_t code)
    {
        if (!m_Content.Tables.FindItem(code))
            Add(table, where, member, fmt::format("item {} is not in the item table", code));
    }

    /// A text code of a bundle table is read from the bundle's text table; 0 means no text.
    void NeedText(const char* table, const std::string& where, const std::string& member, int32_t code)
    {
        // Code 0 passes without a lookup. Code 512 is reported unless BundleTexts has it; a text
        // found only in LocalTexts does not count.
        if (code != 0 && !m_Content.BundleTexts.contains(code))
            Add(table, where, member, fmt::format("text {} is not in STRING_SERVER", code));
    }

    /// The app's own copies of the rule tables must name the same rows, or the device and a server
    /// would apply different rules.
    void CheckServerCopies()
    {
        const auto& bundle = m_Content.Tables;
        const auto& server = m_Content.ServerTables;
        // Compares row counts only: 40 rows in the bundle against 38 in the app's copy are
        // reported, while equal counts pass whatever the rows contain. A copy with no rows is
        // passed over.
        auto compare = [&](const char* table, size_t inBundle, size_t inServer) {
            if (inServer != 0 && inBundle != inServer)
                m_Problems.Add(fmt::format("ServerData/Server/{}.json (app resources)", table), "", "",
                    fmt::format("{} rows, the bundle's table has {}", inServer, inBundle));
        };
        // A table is compared only if it is listed here, so a rule table that gains a copy in the
        // app needs a line of its own.
        compare("CHARACTER", bundle.Characters.size(), server.Characters.size());
        compare("ITEM", bundle.Items.size(), server.Items.size());
        compare("MISSION", bundle.Missions.size(), server.Missions.size());
        compare("VALUE", bundle.Values.size(), server.Values.size());
        compare("DIRECTION_SEQ", bundle.Directions.size(), server.Directions.size());
        compare("GALLERY", bundle.Gallery.size(), server.Gallery.size());
        compare("ATTENDANCE", bundle.Attendances.size(), server.Attendances.size());
        compare("SHOP", bundle.Shops.size(), server.Shops.size());
        compare("SELECT", bundle.Selects.size(), server.Selects.size());
    }

    const Content& m_Content;
    Problems& m_Problems;
};

}

void CheckTables(const Content& content, Problems& problems)
{
    TableCheck(content, problems).Run();
}

// Checks the rows of both text tables, whether or not another table uses their code. Each row
// brings its own file name, so a code present in both tables is checked in each and reported under
// the file it came from. A text empty in all nine columns is a problem here, because required is
// true.
void CheckTexts(const Content& content, Problems& problems)
{
    for (const auto* table : { &content.LocalTexts, &content.BundleTexts })
        for (const auto& [code, row] : *table)
            content.Languages.Check(row.Texts, true, row.File, fmt::format("text {}", code), problems);
}

}
