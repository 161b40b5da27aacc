// The manifest bundle's list of content bundles (its entry "AssetBundleManifest": bundle name ->
// hash), as the bundle manager reads it before it fetches or loads a bundle. The input is the
// entry's text, packed as the one entry of a bundle; an input that is a zip already ("PK\3\4", such as
// the packed manifest bundle) is opened as the bundle itself. Every bundle a list that reads names
// must be a plain name that stays inside the cache, with a hash that reads back as itself.
#include "FuzzSupport.h"
#include "content/BundleManifest.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/BundleCache.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = fuzz::Text(data, size);
    std::string bytes(input);
    if (!input.starts_with("PK\3\4")) {
        engine::BundleArchiveWriter writer;
        if (!writer.Add(game::kMANIFEST_ASSET, bytes, engine::BundleCompression::Store))
            std::abort();
        std::optional<std::string> packed = writer.Finish();
        if (!packed)
            std::abort();
        bytes = std::move(*packed);
    }
    std::optional<engine::BundleArchive> manifest = engine::BundleArchive::OpenBytes(std::move(bytes), "fuzzed manifest bundle");
    if (!manifest)
        return 0;
    std::optional<game::ManifestBundles> bundles = game::ReadBundleManifest(*manifest, "fuzz://AOS/1/Android");
    if (!bundles)
        return 0;
    for (const auto& bundle : *bundles) {
        const std::optional<engine::ContentHash> again = engine::ContentHash::Parse(bundle.second.ToHex());
        if (!engine::BundleCache::IsSafeName(bundle.first) || again != bundle.second) {
            std::fprintf(stderr, "bundle_manifest: a listed bundle is not a plain name with its hash: %s %s\n", bundle.first.c_str(),
                bundle.second.ToHex().c_str());
            std::abort();
        }
    }
    return 0;
}
