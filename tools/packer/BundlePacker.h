#pragma once
// The bundle packer: turns the sources under assets/bundles/<kind>/ into the packaged content folder
// the game "downloads" from. It writes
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

namespace packer {

struct PackerOptions {
    /// The folder holding one sub-folder per kind (a missing sub-folder packs an empty bundle).
    std::filesystem::path m_Sources;
    /// Where the bundles, the manifest and the index go (made if missing).
    std::filesystem::path m_Output;
    /// The prefix of every entry name; the game's AssetBundleSetting says which.
    std::string m_Prefix;
    /// File name of the manifest bundle, named after the platform folder it describes.
    std::string m_ManifestName { "Android" };
};

/// Packs everything; false, with errors logged that name the offending file, when a source cannot be
/// read or named inside a bundle, or an output cannot be written.
bool PackBundles(const PackerOptions& options);

/// The entry-name prefix from an AssetBundleSetting record file; the record's default when the file
/// does not exist, none (logged) when it exists but cannot be read.
std::optional<std::string> ReadBundlePrefix(const std::filesystem::path& settingFile);

}
