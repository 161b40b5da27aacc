#pragma once
// The manifest bundle's list of content bundles: its one entry "AssetBundleManifest" is a JSON object
// of bundle name -> content hash (32 hex digits), in the order the bundles are fetched. The manifest
// comes from outside (the packaged folder or the content server), so it is checked whole: a name
// that could leave the cache folder or a hash that is not 32 hex digits refuses the whole list.
#include "engine/assets/BundleArchive.h"
#include "engine/assets/ContentHash.h"
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// The manifest bundle's one entry.
inline constexpr const char* kMANIFEST_ASSET = "AssetBundleManifest";

/// The bundles a manifest lists, in its order: name and hash.
using ManifestBundles = std::vector<std::pair<std::string, engine::ContentHash>>;

/// Reads the list of the opened manifest bundle fetched from `address`; none, with a logged error
/// naming the address, the cached file and what is wrong, when the entry is missing or malformed.
std::optional<ManifestBundles> ReadBundleManifest(const engine::BundleArchive& manifest, std::string_view address);

}
