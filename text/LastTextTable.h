#pragma once
// The last bundle text table that loaded, kept in the data folder beside the bundle cache: the cache
// keeps only the newest version of a bundle, so when a new version's table is refused this copy is
// what the player still reads. Kept as the file's own JSON (every language), under
// `texts/<bundle>/<asset>`; written only when it changed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LastTextTable {
public:
    /// Where the copy of `asset` (its path and extension) of `bundleName` lies in the data folder; none
    /// for a name that could leave that folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view bundleName, std::string_view asset);
    /// Keeps `json` as the last table that loaded; a copy that cannot be written is logged and the
    /// game goes on (the table in memory is not affected).
    static void Keep(std::string_view bundleName, std::string_view asset, std::string_view json);
    /// The kept copy; none when there is none yet.
    static std::optional<std::string> Read(std::string_view bundleName, std::string_view asset);
};

}
