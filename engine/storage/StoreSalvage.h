#pragma once
// What can be rescued of a preference file that cannot be used as it is: moving it (with its -wal and
// -shm) out of the way under a name with the time, and reading back every entry SQLite can still read,
// one row at a time, skipping the rows and pages that fail.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::salvage {

/// An entry as the preference table holds it: a string or an integer.
using Value = std::variant<std::string, int64_t>;

struct Readable {
    std::vector<std::pair<std::string, Value>> Entries;
    /// Whether every row was read; false when a page, a row or the file itself failed.
    bool Whole { true };
    /// The first failure met, for the log.
    std::string Problem;
};

/// Every entry of `file`'s preference table that can still be read. The file is opened read-only and
/// never changed; a missing file reads as whole and empty.
Readable ReadEntries(const std::filesystem::path& file);

/// Moves `file` and its -wal and -shm to "<stem>.unusable-<UTC yyyymmdd-hhmmss><extension>" beside it
/// (with "-2", "-3", … when taken), journal first so that the file never meets a journal not its own.
/// The new path of the file, or none (with `error`) when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, int64_t epochMs, std::string* error);

}
