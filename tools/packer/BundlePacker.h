#pragma once
// The bundle packer: turns the sources under one or more source folders (assets/bundles and the
// build's generated content), each holding <kind>/..., into the packaged content folder the game
// "downloads" from. Later folders add files to the kinds; one path found in two folders is an error,
// never a silent choice. It writes
//   <kind>                one zip archive per content kind (kBUNDLE, lower-case names), its entries
//                         named prefix + the source's path under its kind folder
//   <manifest name>       an archive with the one entry "AssetBundleManifest": a JSON object of bundle
//                         name -> 32 hex digits (XXH3-128 of the bundle file's bytes), in kind order
//   BundleData.json       the bundle index: MANIFEST_NAME, HASH (of the manifest file), BUNDLE_SIZE
//                         (name -> bytes), TOTAL_SIZE
// Everything is read and built before anything is written, so a bad source leaves the folder as it
// was. Files whose bytes did not change are not rewritten. Same sources, same bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace packer {

struct PackerOptions {
    /// The folders each holding one sub-folder per kind, packed together (a kind missing from all of
    /// them packs an empty bundle; a source folder that does not exist is an error).
    std::vector<std::filesystem::path> m_Sources;
    /// Where the bundles, the manifest and the index go (made if missing).
    std::filesystem::path m_Output;
    /// The prefix of every entry name; the game's AssetBundleSetting says which.
    std::string m_Prefix;
    /// File name of the manifest bundle, named after the platform folder it describes.
    std::string m_ManifestName { "Android" };
};

/// Packs everything; false, with errors logged that name the offending file, when a source cannot be
/// read or named inside a bundle, two source folders hold the same path, or an output cannot be
/// written.
bool PackBundles(const PackerOptions& options);

/// The entry-name prefix from an AssetBundleSetting record file; the record's default when the file
/// does not exist, none (logged) when it exists but cannot be read.
std::optional<std::string> ReadBundlePrefix(const std::filesystem::path& settingFile);

}
