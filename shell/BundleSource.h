#pragma once
// BundleSource: where ResourceManager reads an asset of a loaded content bundle. Content delivery
// lives above the shell; the bundle manager installs itself as the source while it serves bundles
// (Installed<BundleSource>), and tests install a reader of their own. While none is installed every
// bundle load yields none.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class BundleSource {
public:
    virtual ~BundleSource() = default;

    /// One asset of a loaded bundle: the bundle's name in lower case and the full asset name (bundle
    /// resource prefix + path + extension); none when the bundle or the entry is missing.
    virtual std::optional<std::string> ReadBundleAsset(std::string_view bundleName, std::string_view assetName) = 0;
};

}
