#include "content/BundleManifest.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"

namespace game {

std::optional<ManifestBundles> ReadBundleManifest(const engine::BundleArchive& manifest, std::string_view address)
{
    auto fail = [&](std::string_view what) {
        engine::Log::Error("[ BundleManager::ResManifest ] {}: {} (cached as {})", address, what, manifest.Source());
        return std::nullopt;
    };
    if (!manifest.Contains(kMANIFEST_ASSET))
        return fail(std::string("no entry \"") + kMANIFEST_ASSET + "\"");
    auto text = manifest.Read(kMANIFEST_ASSET);
    if (!text)
        return std::nullopt;
    std::string error;
    auto json = engine::ParseJson(*text, &error);
    if (!json)
        return fail(std::string("\"") + kMANIFEST_ASSET + "\" is not JSON (" + error + ")");
    if (!json->is_object())
        return fail(std::string("\"") + kMANIFEST_ASSET + "\" is not a JSON object");
    ManifestBundles bundles;
    for (auto it = json->begin(); it != json->end(); ++it) {
        std::optional<engine::ContentHash> hash;
        if (it.value().is_string())
            hash = engine::ContentHash::Parse(it.value().get<std::string>());
        if (!hash)
            return fail("the hash of \"" + it.key() + "\" is not 32 hex digits");
        if (!engine::BundleCache::IsSafeName(it.key()))
            return fail("\"" + it.key() + "\" is not a plain bundle name");
        bundles.emplace_back(it.key(), *hash);
    }
    return bundles;
}

}
