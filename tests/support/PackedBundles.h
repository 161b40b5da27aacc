#pragma once
// The packed bundle files of the build (build/packaged/Android), read the way the game reads its
// downloaded bundles: real zip archives, asset names under the shipped bundle setting's prefix.
// PackedBundleMode puts the game in bundle mode on them for as long as it lives.
#include "engine/assets/BundleArchive.h"
#include "shell/AssetBundleSetting.h"
#include "shell/ResourceManager.h"
#include "story_engine/VNTools.h"
#include "support/TestBundleSource.h"
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

/// Asset `asset` of packed bundle `bundle`; each archive is opened on first use and kept for the test
/// program. None when the bundle or the asset is missing.
inline std::optional<std::string> ReadPackedBundle(std::string_view bundle, std::string_view asset)
{
    static std::map<std::string, std::optional<engine::BundleArchive>, std::less<>> archives;
    auto it = archives.find(bundle);
    if (it == archives.end())
        it = archives.emplace(std::string(bundle), engine::BundleArchive::Open(std::filesystem::path(QUILLORY_BUILD_DIR) / "packaged/Android" / std::string(bundle)))
                 .first;
    if (!it->second || !it->second->Contains(asset))
        return std::nullopt;
    return it->second->Read(asset);
}

/// Bundle mode on the packed bundles while it lives: the shipped bundle setting (read from the
/// resource folder), the packed bundles as the loaded ones, and the story's files from bundles.
/// Nothing is read from a bundle folder by path, so a screen that looks for a bundle's picture in the
/// resource folder finds nothing, as on a device.
class PackedBundleMode {
public:
    PackedBundleMode()
    {
        auto& resources = *game::ResourceManager::Instance();
        if (auto shipped = resources.LoadResource<game::AssetBundleSetting>("AssetBundleSetting"))
            resources.SetSetting(*shipped);
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::AseetBundle;
    }
    ~PackedBundleMode()
    {
        game::VNTools::Initialization();
    }
    PackedBundleMode(const PackedBundleMode&) = delete;
    PackedBundleMode& operator=(const PackedBundleMode&) = delete;

private:
    TestBundleSource m_Source { ReadPackedBundle };
};

}
