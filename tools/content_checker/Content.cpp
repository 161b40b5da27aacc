#include "Content.h"
#include "engine/core/Log.h"
#include "story_engine/VNScriptReader.h"
#include <nlohmann/json.hpp>

namespace checker {

namespace {

/// The local text of the name given for a refused player name (UIInputName's kTEXT_REPLACEMENT_NAME).
constexpr int kREFUSED_NAME_REPLACEMENT = 10733;

/// Runs `read` and turns every error it logs into a problem of `file`.
template<class F> void ReportingErrors(Problems& problems, const std::string& file, F&& read)
{
    // The capture has to exist before the reader runs, or its messages would be missed. Entries of
    // other levels are left out.
    engine::LogCapture capture;
    read();
    for (const engine::LogEntry& entry : capture.Entries())
        if (entry.Level == engine::LogLevel::Error)
            problems.Add(file, "", "", entry.Message);
}

std::map<int, TextRow> ReadTextTable(const std::optional<std::filesystem::path>& file, const std::string& name, Problems& problems)
{
    std::map<int, TextRow> rows;
    if (!file) {
        problems.Add(name, "", "", "the text table is missing");
        return rows;
    }
    const std::string shown = ContentFolders::Shown(*file);
    auto text = ReadText(*file);
    nlohmann::json json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    // A file that cannot be read, is empty or holds bad JSON ends up here too, as parsing then
    // gives a discarded value, which is no array.
    if (!json.is_array()) {
        problems.Add(shown, "", "", "not a JSON array of text rows");
        return rows;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        const auto& row = json[i];
        const std::string where = "row " + std::to_string(i);
        if (!row.is_object() || !row.contains("INDEX") || !row["INDEX"].is_number_integer() || !row.contains("SCRIPT")
            || !row["SCRIPT"].is_object()) {
            problems.Add(shown, where, "", "a text row needs an integer INDEX and a SCRIPT object");
            continue;
        }
        const int index = row["INDEX"].get<int>();
        TextRow entry { shown, {} };
        for (size_t k = 0; k < kLanguageColumns.size(); ++k) {
            // A language that is absent or not a string leaves its text empty, which
            // LanguageRules::Check can report later.
            const auto& column = row["SCRIPT"].value(kLanguageColumns[k], nlohmann::json());
            if (column.is_string())
                entry.Texts[k] = column.get<std::string>();
        }
        // The first row with a code stays; a later one is only reported.
        if (!rows.emplace(index, std::move(entry)).second)
            problems.Add(shown, "text " + std::to_string(index), "INDEX", "the code appears twice");
    }
    return rows;
}

}

LanguageTexts TextsOf(const game::VNScriptData& line)
{
    // The order has to match kLanguageColumns, by which ReadTextTable fills the same type;
    // LanguageRules::Check also relies on English being second.
    return { line.KOREAN, line.ENGLISH, line.GERMAN, line.FRENCH, line.SPANISH, line.PORTUGUESE, line.INDONESIAN,
        line.THAI, line.CHINESE };
}

Content Content::Load(const ContentFolders& folders, Problems& problems)
{
    Content content;
    content.Folders = folders;

    for (const std::string& name : folders.BundleNames("scripts", "Scripts/Story", ".json")) {
        auto file = *folders.BundleFile("scripts", "Scripts/Story/" + name + ".json");
        Episode episode { ContentFolders::Shown(file), {} };
        ReportingErrors(problems, episode.File, [&] {
            if (auto steps = game::VNScriptReader::ReadEpisode(ReadText(file).value_or(""), episode.File))
                episode.Steps = std::move(*steps);
            else
                engine::Log::Error("the episode could not be read");
        });
        content.Episodes.emplace(name, std::move(episode));
    }

    // Every table of the bundle, the choice table among them, as the game reads them; and the copies
    // in the app's resources that the game reads before any bundle is there.
    std::vector<game::kTABLE> all;
    for (const auto& member : engine::EnumMembers<game::kTABLE>())
        all.push_back(game::kTABLE(member.Value));
    content.TablesFolder = "Scripts (bundle scripts)";
    ReportingErrors(problems, content.TablesFolder, [&] {
        content.Tables.Load(all, [&](game::kTABLE table) -> std::optional<std::string> {
            auto file = folders.BundleFile("scripts", "Scripts/" + std::string(engine::EnumName(table)) + ".json");
            return file ? ReadText(*file) : std::nullopt;
        });
    });
    auto select = folders.BundleFile("scripts", "Scripts/SELECT.json");
    content.SelectFile = select ? ContentFolders::Shown(*select) : "Scripts/SELECT.json (bundle scripts)";
    if (!select)
        problems.Add(content.SelectFile, "", "", "the choice table is missing");
    ReportingErrors(problems, "ServerData/Server (app resources)", [&] {
        content.ServerTables.Load(all, [&](game::kTABLE table) -> std::optional<std::string> {
            auto file = folders.ResourceFile("ServerData/Server/" + std::string(engine::EnumName(table)) + ".json");
            return file ? ReadText(*file) : std::nullopt;
        });
    });

    content.LocalTexts = ReadTextTable(folders.ResourceFile("Scripts/STRING_LOCAL.json"), "Scripts/STRING_LOCAL.json", problems);
    content.BundleTexts = ReadTextTable(folders.BundleFile("scripts", "Scripts/STRING_SERVER.json"),
        "Scripts/STRING_SERVER.json", problems);

    // The speakers' names may stand unchanged in any language.
    for (const auto& [name, episode] : content.Episodes)
        for (const auto& step : episode.Steps)
            for (const auto* texts : { &content.LocalTexts, &content.BundleTexts })
                if (auto found = texts->find(step.SCRIPT.NAME_CODE); step.SCRIPT.NAME_CODE > 1 && found != texts->end())
                    content.Languages.AddNames(found->second.Texts);
    // So may the name the game gives a player whose typed name was refused (local text 10733).
    if (auto found = content.LocalTexts.find(kREFUSED_NAME_REPLACEMENT); found != content.LocalTexts.end())
        content.Languages.AddNames(found->second.Texts);
    return content;
}

}
