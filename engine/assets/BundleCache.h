#pragma once
// The data folder's downloaded bundles: one file per version, at `cache/<name>/<hash>`, where the hash
// is the XXH3-128 of the file's bytes as 32 lowercase hex digits (ContentHash). A version is stored
// only after its bytes are checked against its hash, and replaces any earlier file atomically, so a
// crash or a bad download never leaves a wrong or half-written file under a hash's name.
// Names and hashes come from outside (the content index): anything that could leave the cache folder
// (empty, ".", "..", a '/' or '\', a NUL) is refused with a logged error; a hash must be 32 hex
// digits (either case is accepted and stored lowercase).
#include "engine/assets/BundleArchive.h"
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path dataFolder);

    /// Whether this version of the bundle is stored (false, logged, for a refused name or hash).
    bool IsCached(std::string_view name, std::string_view hash) const;
    /// Stores the bytes as this version, after checking their hash. On a mismatch or a write error
    /// nothing is left behind, an earlier file is untouched, and it returns false with a logged error.
    bool Store(std::string_view name, std::string_view hash, std::string_view bytes) const;
    /// Where this version's file lies (whether or not it is stored); none for a refused name or hash.
    std::optional<std::filesystem::path> Path(std::string_view name, std::string_view hash) const;
    /// Opens the stored version; none, with a logged error, when it is absent or not a readable archive.
    /// Its hash was checked by Store; call Verify first for a file that may have been damaged since.
    std::optional<BundleArchive> Deliver(std::string_view name, std::string_view hash, BundleLimits limits = {}) const;
    /// Re-hashes the stored file; false (logged) when absent or when its bytes no longer match.
    bool Verify(std::string_view name, std::string_view hash) const;

    /// The stored versions of a name (their hashes), sorted.
    std::vector<std::string> Versions(std::string_view name) const;
    /// Deletes every version of the name; false (logged) when something could not be deleted.
    bool DeleteAll(std::string_view name) const;
    /// Deletes every version of the name but one (and any leftover temporary files).
    bool DeleteOthers(std::string_view name, std::string_view keepHash) const;

    /// The `cache` folder inside the data folder.
    const std::filesystem::path& Folder() const { return m_Folder; }
    /// Whether a bundle name can be used as one folder name inside the cache.
    static bool IsSafeName(std::string_view name);

private:
    /// The name's folder; none (logged, naming the caller) for a refused name.
    std::optional<std::filesystem::path> NameFolder(std::string_view name, std::string_view caller) const;
    std::optional<std::filesystem::path> VersionFile(std::string_view name, std::string_view hash,
        std::string_view caller) const;

    std::filesystem::path m_Folder;
};

}
