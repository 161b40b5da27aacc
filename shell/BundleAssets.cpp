#include "shell/BundleAssets.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Atlas.h"
#include "shell/ResourceManager.h"

namespace game {

namespace {
constexpr std::string_view kBUNDLE_ATLAS_EXTENSION = ".asset";
constexpr std::string_view kBUNDLE_PICTURE_EXTENSION = ".png";

std::string BundleKeptName(kBUNDLE bundle, std::string_view path)
{
    return "bundle:" + std::string(engine::EnumName(bundle)) + "/" + std::string(path);
}

std::optional<std::string> ReadBundleAsset(kBUNDLE bundle, std::string_view path, std::string_view extension)
{
    auto bytes = ResourceManager::Instance()->LoadBundle(bundle, path, extension);
    if (!bytes)
        engine::Log::Error("BundleAssets - not found {}{} in bundle {}", path, extension, engine::EnumName(bundle));
    return bytes;
}
}

std::string BundleAtlasName(kBUNDLE bundle, std::string_view path) { return BundleKeptName(bundle, path); }

std::optional<std::string> LoadBundleAtlas(kBUNDLE bundle, std::string_view path)
{
    std::string name = BundleAtlasName(bundle, path);
    if (engine::Atlas::Held(name))
        return name;
    auto table = ReadBundleAsset(bundle, path, kBUNDLE_ATLAS_EXTENSION);
    if (!table)
        return std::nullopt;
    std::string error;
    auto atlas = engine::Atlas::Parse(name, *table, error);
    if (!atlas) {
        engine::Log::Error("BundleAssets - atlas {}{} in bundle {} cannot be read: {}", path, kBUNDLE_ATLAS_EXTENSION, engine::EnumName(bundle), error);
        return std::nullopt;
    }
    auto sheet = ReadBundleAsset(bundle, path, kBUNDLE_PICTURE_EXTENSION);
    if (!sheet)
        return std::nullopt;
    // The sheet is kept under the atlas's own sheet name so that drawing the atlas finds it.
    engine::TextureCache::AddPicture(atlas->SheetPath(), std::move(*sheet));
    engine::Atlas::Add(std::move(atlas));
    return name;
}

std::optional<std::string> LoadBundlePicture(kBUNDLE bundle, std::string_view path)
{
    std::string name = BundleKeptName(bundle, path) + std::string(kBUNDLE_PICTURE_EXTENSION);
    if (engine::TextureCache::HasPicture(name))
        return name;
    auto bytes = ReadBundleAsset(bundle, path, kBUNDLE_PICTURE_EXTENSION);
    if (!bytes)
        return std::nullopt;
    engine::TextureCache::AddPicture(name, std::move(*bytes));
    return name;
}

}
