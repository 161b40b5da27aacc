#pragma once
// BundleJsonData: the bundle index "BundleData.json" — which file is the manifest bundle, its hash,
// and each content bundle's size in bytes. The index comes from outside (the packaged folder or the
// content server), so it is checked whole: a text that is not this object, a manifest name that could
// leave the cache folder or a hash that is not 32 hex digits is refused with an error naming the file.
#include "engine/assets/ContentHash.h"
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct BundleJsonData {
    std::string MANIFEST_NAME;
    engine::ContentHash HASH;
    /// Bundle name -> size in bytes; a bundle absent here counts 0 bytes.
    std::map<std::string, double> BUNDLE_SIZE;
    double TOTAL_SIZE { 0 };

    /// Parses the index text; none, with a logged error naming `source` and what is wrong, otherwise.
    static std::optional<BundleJsonData> ParseTo(std::string_view text, std::string_view source);
    /// The index size of a bundle in bytes, 0 when the index has none.
    double SizeOf(const std::string& bundleName) const;
};

}
