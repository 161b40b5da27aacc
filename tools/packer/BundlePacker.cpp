#include "BundlePacker.h"
#include "content/BundleName.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "shell/AssetBundleSetting.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using engine::Log;

namespace packer {

namespace {

constexpr const char* kManifestEntry = "AssetBundleManifest";
constexpr const char* kIndexFile = "BundleData.json";

struct PackedFile {
    std::string m_Name;
    std::string m_Bytes;
};

std::optional<std::string> ReadWholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("BundlePacker - cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("BundlePacker - cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    return bytes;
}

// Pictures, sounds and clips are compressed already: deflating them again costs load time for
// nothing, so they are stored as they are.
engine::BundleCompression CompressionFor(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const kStored[] = { ".png", ".jpg", ".jpeg", ".ogg", ".mp3", ".mp4", ".webm" };
    for (const char* stored : kStored)
        if (extension == stored)
            return engine::BundleCompression::Store;
    return engine::BundleCompression::Deflate;
}

// Names starting with a dot (.gitkeep, editor files) are not content.
bool IsHidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// The source files of one kind folder, sorted by path so messages come in a stable order.
std::optional<std::vector<fs::path>> ListSources(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error)))
        return files;
    if (!fs::is_directory(folder, error)) {
        Log::Error("BundlePacker - {} is not a folder", folder.string());
        return std::nullopt;
    }
    bool ok = true;
    fs::recursive_directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (IsHidden(path)) {
            if (it->is_directory(error))
                it.disable_recursion_pending();
            continue;
        }
        std::error_code statusError;
        if (it->is_directory(statusError))
            continue;
        if (!it->is_regular_file(statusError)) {
            Log::Error("BundlePacker - cannot read {}: not a regular file (or a broken link)", path.string());
            ok = false;
            continue;
        }
        files.push_back(path);
    }
    if (error) {
        Log::Error("BundlePacker - cannot list {}: {}", folder.string(), error.message());
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return ok ? std::optional(std::move(files)) : std::nullopt;
}

// The files of one kind across the source folders, by their path under the kind folder (sorted, so
// the archive does not depend on which folder a file came from). A path in two folders is refused.
std::optional<std::map<std::string, fs::path>> CollectKind(const std::vector<fs::path>& roots, const std::string& kind)
{
    std::map<std::string, fs::path> byName;
    bool ok = true;
    for (const fs::path& root : roots) {
        fs::path folder = root / kind;
        auto files = ListSources(folder);
        if (!files) {
            ok = false;
            continue;
        }
        for (const fs::path& file : *files) {
            auto [it, added] = byName.emplace(fs::relative(file, folder).generic_string(), file);
            if (!added) {
                Log::Error("BundlePacker - {} and {} are the same entry \"{}/{}\": keep one of them", it->second.string(),
                    file.string(), kind, it->first);
                ok = false;
            }
        }
    }
    return ok ? std::optional(std::move(byName)) : std::nullopt;
}

// One kind's archive, built in memory; `entries` tells how many sources went into it.
std::optional<std::string> PackKind(const std::vector<fs::path>& roots, const std::string& kind, const std::string& prefix,
    std::size_t& entries)
{
    auto files = CollectKind(roots, kind);
    if (!files)
        return std::nullopt;
    engine::BundleArchiveWriter writer;
    bool ok = true;
    for (const auto& [relative, file] : *files) {
        auto bytes = ReadWholeFile(file);
        if (!bytes) {
            ok = false;
            continue;
        }
        std::string name = prefix + relative;
        if (!writer.Add(name, std::move(*bytes), CompressionFor(file))) {
            Log::Error("BundlePacker - {} cannot be named \"{}\" inside a bundle", file.string(), name);
            ok = false;
        }
    }
    if (!ok)
        return std::nullopt;
    entries = writer.Count();
    auto archive = writer.Finish();
    if (!archive)
        Log::Error("BundlePacker - cannot build the bundle {}", kind);
    return archive;
}

std::optional<std::string> PackManifest(const std::vector<PackedFile>& bundles)
{
    engine::Json manifest = engine::Json::object();
    for (const PackedFile& bundle : bundles)
        manifest[bundle.m_Name] = engine::ContentHash::Of(bundle.m_Bytes).ToHex();
    engine::BundleArchiveWriter writer;
    if (!writer.Add(kManifestEntry, manifest.dump(2) + "\n"))
        return std::nullopt;
    return writer.Finish();
}

std::string IndexText(const std::vector<PackedFile>& bundles, const PackedFile& manifest)
{
    engine::Json sizes = engine::Json::object();
    uint64_t total = 0;
    for (const PackedFile& bundle : bundles) {
        sizes[bundle.m_Name] = uint64_t(bundle.m_Bytes.size());
        total += bundle.m_Bytes.size();
    }
    engine::Json index = engine::Json::object();
    index["MANIFEST_NAME"] = manifest.m_Name;
    index["HASH"] = engine::ContentHash::Of(manifest.m_Bytes).ToHex();
    index["BUNDLE_SIZE"] = std::move(sizes);
    index["TOTAL_SIZE"] = total;
    return index.dump(2) + "\n";
}

// Leaves a file alone when it already holds these bytes, so its time stamp says when it last changed.
bool WriteIfChanged(const fs::path& file, const std::string& bytes, int& written)
{
    std::error_code error;
    if (fs::is_regular_file(file, error) && fs::file_size(file, error) == bytes.size()) {
        std::ifstream in(file, std::ios::binary);
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in && old == bytes)
            return true;
    }
    ++written;
    return engine::WriteFileAtomically(file, bytes);
}

}

std::optional<std::string> ReadBundlePrefix(const fs::path& settingFile)
{
    game::AssetBundleSetting setting;
    std::error_code error;
    if (settingFile.empty() || !fs::exists(settingFile, error))
        return setting.m_BundleResourcePath;
    auto text = ReadWholeFile(settingFile);
    if (!text)
        return std::nullopt;
    std::string parseError;
    auto json = engine::ParseJson(*text, &parseError);
    engine::JsonReadContext ctx;
    if (!json || !engine::ReadRecord(*json, setting, ctx)) {
        Log::Error("BundlePacker - {} is not an AssetBundleSetting record: {}", settingFile.string(),
            json ? ctx.Summary() : parseError);
        return std::nullopt;
    }
    return setting.m_BundleResourcePath;
}

bool PackBundles(const PackerOptions& options)
{
    std::string prefix = options.m_Prefix;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';

    const std::string& manifestName = options.m_ManifestName;
    if (manifestName.empty() || manifestName.find_first_of("/\\") != std::string::npos || manifestName.starts_with('.')
        || manifestName == kIndexFile || engine::EnumParse<game::kBUNDLE>(manifestName)
        || std::ranges::any_of(engine::EnumMembers<game::kBUNDLE>(),
            [&](const engine::EnumMember& m) { return game::BundleName(game::kBUNDLE(m.Value)) == manifestName; })) {
        Log::Error("BundlePacker - \"{}\" cannot be the manifest's file name (empty, a path, hidden, or taken)", manifestName);
        return false;
    }

    bool ok = true;
    if (options.m_Sources.empty()) {
        Log::Error("BundlePacker - no source folder given");
        return false;
    }
    for (const fs::path& root : options.m_Sources) {
        std::error_code error;
        if (!fs::is_directory(root, error)) {
            Log::Error("BundlePacker - source folder {} is not a folder", root.string());
            ok = false;
        }
    }
    if (!ok)
        return false;

    std::vector<PackedFile> bundles;
    std::string emptyKinds;
    for (const engine::EnumMember& member : engine::EnumMembers<game::kBUNDLE>()) {
        std::string name = game::BundleName(game::kBUNDLE(member.Value));
        std::size_t entries = 0;
        auto archive = PackKind(options.m_Sources, name, prefix, entries);
        if (!archive) {
            ok = false;
            continue;
        }
        if (entries == 0)
            emptyKinds += (emptyKinds.empty() ? "" : ", ") + name;
        bundles.push_back({ name, std::move(*archive) });
    }
    if (!ok) {
        Log::Error("BundlePacker - nothing written to {}: fix the sources named above", options.m_Output.string());
        return false;
    }
    auto manifestBytes = PackManifest(bundles);
    if (!manifestBytes)
        return false;
    PackedFile manifest { options.m_ManifestName, std::move(*manifestBytes) };
    std::string index = IndexText(bundles, manifest);

    std::error_code error;
    fs::create_directories(options.m_Output, error);
    if (error) {
        Log::Error("BundlePacker - cannot make {}: {}", options.m_Output.string(), error.message());
        return false;
    }
    int written = 0;
    for (const PackedFile& bundle : bundles)
        ok = WriteIfChanged(options.m_Output / bundle.m_Name, bundle.m_Bytes, written) && ok;
    ok = WriteIfChanged(options.m_Output / manifest.m_Name, manifest.m_Bytes, written) && ok;
    // The index goes last: whoever reads it finds every file it names already in place.
    ok = ok && WriteIfChanged(options.m_Output / kIndexFile, index, written);
    if (ok)
        Log::Info("BundlePacker - {} bundles packed into {} ({} files changed){}", bundles.size(),
            options.m_Output.string(), written, emptyKinds.empty() ? "" : "; without sources, so empty: " + emptyKinds);
    return ok;
}

}
