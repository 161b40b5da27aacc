/*
 * Keeps bundles on disk as files named by the hash of their content, in one folder per bundle
 * name. Paths come from NameFolder or VersionFile, which refuse unsafe names and malformed hashes
 * before the disk is touched. Store writes a version only if its bytes match the hash, Deliver
 * opens it as a BundleArchive, and Verify hashes the file again. The object holds just the folder
 * path and looks at the disk on each call, so there is no index to keep in step.
 */
#include "engine/assets/BundleCache.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace engine {

namespace {
// Long enough for any bundle name, short enough for every file system's name limit.
constexpr std::size_t kMaxNameLength = 128;
}

// Only builds the path; Store creates the folders when it writes a bundle.
BundleCache::BundleCache(std::filesystem::path dataFolder)
    : m_Folder(std::move(dataFolder) / "cache")
{
}

bool BundleCache::IsSafeName(std::string_view name)
{
    // The name becomes a single path component, so separators and the two special folder names are
    // out. The explicit length 3 keeps the NUL in the searched set. A name of 128 bytes passes,
    // one of 129 does not.
    return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> BundleCache::NameFolder(std::string_view name, std::string_view caller) const
{
    if (!IsSafeName(name)) {
        Log::Error("BundleCache::{} - refused bundle name \"{}\"", caller, name);
        return std::nullopt;
    }
    return m_Folder / std::string(name);
}

std::optional<std::filesystem::path> BundleCache::VersionFile(std::string_view name, std::string_view hash,
    std::string_view caller) const
{
    auto folder = NameFolder(name, caller);
    if (!folder)
        return std::nullopt;
    auto parsed = ContentHash::Parse(hash);
    if (!parsed) {
        Log::Error("BundleCache::{} - refused hash \"{}\" of bundle {}: not 32 hex digits", caller, hash, name);
        return std::nullopt;
    }
    // The file is named by the re-encoded hash, not the caller's text, so every spelling that
    // Parse accepts leads to the same file.
    return *folder / parsed->ToHex();
}

std::optional<std::filesystem::path> BundleCache::Path(std::string_view name, std::string_view hash) const
{
    return VersionFile(name, hash, "Path");
}

bool BundleCache::IsCached(std::string_view name, std::string_view hash) const
{
    auto file = VersionFile(name, hash, "IsCached");
    std::error_code ec;
    // Tells only that the file exists, not that its bytes are intact. A lookup error counts as not
    // cached.
    return file && std::filesystem::is_regular_file(*file, ec);
}

bool BundleCache::Store(std::string_view name, std::string_view hash, std::string_view bytes) const
{
    auto file = VersionFile(name, hash, "Store");
    if (!file)
        return false;
    // Checked before anything touches the disk, so a bad download leaves no trace.
    auto actual = ContentHash::Of(bytes);
    // The file name is the canonical form of the expected hash, so a different spelling in `hash`
    // cannot cause a false mismatch.
    if (actual.ToHex() != file->filename().string()) {
        Log::Error("BundleCache::Store - bundle {}: bytes hash to {}, expected {}", name, actual.ToHex(), hash);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec) {
        Log::Error("BundleCache::Store - cannot create {}: {}", file->parent_path().string(), ec.message());
        return false;
    }
    // Replaces an existing file of this version, so storing again also renews a copy that Verify
    // found damaged.
    return WriteFileAtomically(*file, bytes);
}

std::optional<BundleArchive> BundleCache::Deliver(std::string_view name, std::string_view hash,
    BundleLimits limits) const
{
    auto file = VersionFile(name, hash, "Deliver");
    if (!file)
        return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
        Log::Error("BundleCache::Deliver - bundle {} version {} is not cached", name, hash);
        return std::nullopt;
    }
    // Opening checks the zip structure and the entry names but does not hash the file; that is
    // left to Verify. The archive goes on reading from this file while it lives.
    return BundleArchive::Open(*file, limits);
}

bool BundleCache::Verify(std::string_view name, std::string_view hash) const
{
    auto file = VersionFile(name, hash, "Verify");
    if (!file)
        return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
        Log::Error("BundleCache::Verify - bundle {} version {} is not cached", name, hash);
        return false;
    }
    auto actual = ContentHash::OfFile(*file);
    if (!actual)
        return false;
    // A mismatch is only reported; the file stays in place for the caller to delete or store
    // again.
    if (actual->ToHex() != file->filename().string()) {
        Log::Error("BundleCache::Verify - {} is damaged: its bytes hash to {}", file->string(), actual->ToHex());
        return false;
    }
    return true;
}

std::vector<std::string> BundleCache::Versions(std::string_view name) const
{
    std::vector<std::string> hashes;
    auto folder = NameFolder(name, "Versions");
    std::error_code ec;
    if (!folder || !std::filesystem::is_directory(*folder, ec))
        return hashes;
    for (auto& item : std::filesystem::directory_iterator(*folder, ec)) {
        auto file = item.path().filename().string();
        // Only finished files carry a canonical hash as their name; temporaries start with a dot.
        auto parsed = ContentHash::Parse(file);
        // The name must equal its own re-encoding, since VersionFile would not look up any other
        // spelling.
        if (parsed && parsed->ToHex() == file && item.is_regular_file(ec))
            hashes.push_back(file);
    }
    // Directory order is unspecified, so sorting gives a stable result. It orders by hash, not by
    // age.
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

bool BundleCache::DeleteAll(std::string_view name) const
{
    auto folder = NameFolder(name, "DeleteAll");
    if (!folder)
        return false;
    std::error_code ec;
    // remove_all on a missing folder sets no error, so deleting a bundle that was never cached
    // returns true.
    std::filesystem::remove_all(*folder, ec);
    if (ec) {
        Log::Error("BundleCache::DeleteAll - cannot delete {}: {}", folder->string(), ec.message());
        return false;
    }
    return true;
}

bool BundleCache::DeleteOthers(std::string_view name, std::string_view keepHash) const
{
    auto keep = VersionFile(name, keepHash, "DeleteOthers");
    // A malformed keepHash ends here, before anything is deleted.
    if (!keep)
        return false;
    std::error_code ec;
    // Without a folder there are no other versions, which counts as success.
    if (!std::filesystem::is_directory(keep->parent_path(), ec))
        return true;
    bool ok = true;
    for (auto& item : std::filesystem::directory_iterator(keep->parent_path(), ec)) {
        // The iterator yields the parent path plus a file name, just as `keep` was built, so plain
        // equality finds it. Everything else goes, including temporaries left by an interrupted
        // write.
        if (item.path() == *keep)
            continue;
        // A separate error code keeps a failed removal from mixing with the state of the directory
        // walk. The loop goes on after a failure, so one stuck file does not keep the others.
        std::error_code removeError;
        std::filesystem::remove_all(item.path(), removeError);
        if (removeError) {
            Log::Error("BundleCache::DeleteOthers - cannot delete {}: {}", item.path().string(), removeError.message());
            ok = false;
        }
    }
    return ok && !ec;
}

}
