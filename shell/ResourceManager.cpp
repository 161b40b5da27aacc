#include "shell/ResourceManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/device/Device.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/BundleSource.h"
#include "shell/ContentLimits.h"
#include "shell/Installed.h"
#include <algorithm>
#include <cctype>

namespace game {

const AssetBundleSetting& ResourceManager::Setting()
{
    // Loaded once and then cached, defaults included: a settings file that was missing or
    // unreadable is not tried again in this run.
    if (!m_Setting) {
        // Read straight from the folder: the record decides how every other text is read.
        auto text = engine::ResourceFolder::ReadText(std::string(AssetBundleSetting::kRESOURCE_NAME) + ".json", false);
        auto loaded = text ? ReadRecordText<AssetBundleSetting>(*text, AssetBundleSetting::kRESOURCE_NAME) : std::nullopt;
        m_Setting = loaded.value_or(AssetBundleSetting {});
    }
    return *m_Setting;
}

std::optional<std::string> ResourceManager::ReadResourceText(const std::string& file)
{
    return engine::ResourceFolder::ReadText(file, true, MaxContentBytes(file));
}

std::optional<std::string> ResourceManager::LoadResourceJson(std::string_view path)
{
    // An empty string, unlike none, tells the caller that the text was left out on purpose and not
    // that the asset is missing.
    if (Setting().m_SheetType == AssetBundleSetting::kSHEET_TYPE::Always)
        return std::string();
    return ReadResourceText(std::string(path) + ".json");
}

std::optional<std::string> ResourceManager::LoadBundle(std::string_view bundleName, std::string_view path, std::string_view extension)
{
    const auto& setting = Setting();
    BundleSource* source = Installed<BundleSource>::Get();
    if (setting.m_BundleType != AssetBundleSetting::kBUNDLE_TYPE::Server || !source)
        return std::nullopt;
    std::string bundle(bundleName);
    std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string asset = setting.m_BundleResourcePath + std::string(path) + std::string(extension);
    return source->ReadBundleAsset(bundle, asset);
}

std::optional<std::string> ResourceManager::LoadBundleJson(std::string_view bundleName, std::string_view path)
{
    if (Setting().m_SheetType == AssetBundleSetting::kSHEET_TYPE::Always)
        return std::string();
    return LoadBundle(bundleName, path, ".json");
}

void ResourceManager::LoadStreamingAssetsToString(std::string_view path, std::function<void(std::string)> callback)
{
    if (!callback)
        return;
    if (!engine::ResourceFolder::IsSafeRelativePath(path)) {
        engine::Log::Error("ResourceManager::LoadStreamingAssetsToString - refused path {}", path);
        return;
    }
    StartTask(ReadStreamingAsset(std::string(path), std::move(callback)));
}

// Both parameters are taken by value so that the coroutine owns them; references could dangle once
// it suspends and the caller returns.
engine::Task ResourceManager::ReadStreamingAsset(std::string path, std::function<void(std::string)> callback)
{
    // Answered on a later frame, as a read of the packaged folder on a phone would be.
    co_await engine::NextFrame {};
    auto file = std::filesystem::path(engine::Device::PackagedContentFolder()) / path;
    auto bytes = engine::ReadWholeFile(file);
    if (!bytes)
        engine::Log::Error("ResourceManager::LoadStreamingAssetsToString - cannot read {}", file.string());
    callback(bytes.value_or(std::string()));
}

void ResourceManager::DisposeObject()
{
    // Stopped before the base disposal, so no pending read calls back on behalf of a disposed
    // manager.
    StopAllTasks();
    SingletonSceneObject::DisposeObject();
}

QUILL_REGISTER_COMPONENT(ResourceManager)

}
