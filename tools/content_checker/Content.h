#pragma once
// Everything the checks look at, read once with the game's own readers: the episode scripts, the
// choice table, the game tables of the bundle and of the app's resources, and both text tables.
// Reading errors become problems; what could not be read is simply absent.
#include "ContentFolders.h"
#include "Languages.h"
#include "Problems.h"
#include "data/GameTables.h"
#include "story_engine/VNSelectData.h"
#include "story_engine/VNStoryData.h"
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace checker {

struct Episode {
    std::string File;   // as shown in messages
    std::vector<game::VNStoryData> Steps;
};

struct TextRow {
    std::string File;
    LanguageTexts Texts;
};

class Content {
public:
    static Content Load(const ContentFolders& folders, Problems& problems);

    ContentFolders Folders;
    /// By file name without extension (the DIRECTION_FILE of the episode table).
    std::map<std::string, Episode> Episodes;
    std::string SelectFile;
    game::GameTables Tables;
    std::string TablesFolder;
    game::GameTables ServerTables;
    /// By text code, one map per table ("STRING_LOCAL" in the app's resources, "STRING_SERVER" in the bundle).
    std::map<int, TextRow> LocalTexts;
    std::map<int, TextRow> BundleTexts;
    /// Knows the characters' names (the texts the lines name their speakers by).
    LanguageRules Languages;

    /// The file of a bundle picture or sound, shown in messages when missing.
    bool HasBundleFile(const std::string& bundle, const std::string& path) const { return bool(Folders.BundleFile(bundle, path)); }
};

/// The nine language columns of a line.
LanguageTexts TextsOf(const game::VNScriptData& line);

}
