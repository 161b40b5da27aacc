#include "text/LastTextTable.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include <system_error>

namespace game {

namespace {
constexpr const char* kFOLDER = "texts";
}

std::optional<std::filesystem::path> LastTextTable::PathOf(std::string_view bundleName, std::string_view asset)
{
    if (!engine::BundleCache::IsSafeName(bundleName) || !engine::ResourceFolder::IsSafeRelativePath(asset))
        return std::nullopt;
    return std::filesystem::path(engine::Device::DataFolder()) / kFOLDER / std::string(bundleName) / std::string(asset);
}

void LastTextTable::Keep(std::string_view bundleName, std::string_view asset, std::string_view json)
{
    auto file = PathOf(bundleName, asset);
    if (!file) {
        engine::Log::Error("LastTextTable::Keep - {} of the {} bundle is not a path inside the data folder; no copy kept", asset, bundleName);
        return;
    }
    if (Read(bundleName, asset) == json)
        return;
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec || !engine::WriteFileAtomically(*file, json))
        engine::Log::Warning("LastTextTable::Keep - could not keep a copy of {} of the {} bundle at {}", asset, bundleName, file->string());
}

std::optional<std::string> LastTextTable::Read(std::string_view bundleName, std::string_view asset)
{
    auto file = PathOf(bundleName, asset);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec))
        return std::nullopt;
    return engine::ReadWholeFile(*file);
}

}
