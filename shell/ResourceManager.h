#pragma once
// ResourceManager: the one place that loads assets, from the app's resource folder or from a loaded
// content bundle. Bundle assets are served only in the Server mode of AssetBundleSetting, and come
// through the installed BundleSource (the bundle manager, while it serves bundles); while none is
// installed every bundle load yields none. Missing assets yield none (the folder logs the path).
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/tasks/Task.h"
#include "shell/AssetBundleSetting.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ResourceManager : public SingletonSceneObject<ResourceManager> {
    QUILL_CLASS(ResourceManager, SingletonSceneObject<ResourceManager>)
public:
    /// The settings record, read from the resource folder on first use (defaults when it is missing).
    const AssetBundleSetting& Setting();
    /// Replaces the settings for this run (tests, tools).
    void SetSetting(const AssetBundleSetting& setting) { m_Setting = setting; }

    /// A record stored as JSON at `path` + ".json" in the resource folder; none if missing or unreadable.
    /// Needs no instance (the resource folder is the engine's), so it serves before the game's scene exists.
    template<engine::Record T> static std::optional<T> LoadResource(std::string_view path)
    {
        auto text = ReadResourceText(std::string(path) + ".json");
        if (!text)
            return std::nullopt;
        return ReadRecordText<T>(*text, path);
    }
    /// The text of the JSON asset `path` + ".json"; none if missing; empty when texts come from the sheet.
    std::optional<std::string> LoadResourceJson(std::string_view path);

    /// A bundle asset's bytes (path + extension under the bundle prefix); none outside Server mode.
    std::optional<std::string> LoadBundle(std::string_view bundleName, std::string_view path, std::string_view extension);
    template<engine::NamedEnum E> std::optional<std::string> LoadBundle(E bundle, std::string_view path, std::string_view extension)
    {
        return LoadBundle(engine::EnumName(bundle), path, extension);
    }
    /// A record stored as JSON in a bundle (path + extension); none outside Server mode or if unreadable.
    template<engine::Record T, class B> std::optional<T> LoadBundleRecord(B bundle, std::string_view path, std::string_view extension)
    {
        auto text = LoadBundle(bundle, path, extension);
        if (!text)
            return std::nullopt;
        return ReadRecordText<T>(*text, path);
    }
    /// The text of the bundle asset path + ".json"; none if missing; empty when texts come from the sheet.
    std::optional<std::string> LoadBundleJson(std::string_view bundleName, std::string_view path);
    template<engine::NamedEnum E> std::optional<std::string> LoadBundleJson(E bundle, std::string_view path)
    {
        return LoadBundleJson(engine::EnumName(bundle), path);
    }

    /// Reads the packaged content folder's file at `path` on the next frame and passes its text to
    /// `callback` (empty text, and a logged error, when it cannot be read); nothing without a callback.
    void LoadStreamingAssetsToString(std::string_view path, std::function<void(std::string)> callback);

    /// Stops the pending reads and disposes the singleton.
    void DisposeObject() override;

private:
    static std::optional<std::string> ReadResourceText(const std::string& file);
    template<engine::Record T> static std::optional<T> ReadRecordText(const std::string& text, std::string_view path)
    {
        std::string error;
        auto json = engine::ParseJson(text, &error);
        T record {};
        engine::JsonReadContext ctx;
        if (!json || !engine::ReadRecord(*json, record, ctx)) {
            engine::Log::Error("ResourceManager::LoadResource - {}: {}", path, json ? ctx.Summary() : error);
            return std::nullopt;
        }
        return record;
    }
    engine::Task ReadStreamingAsset(std::string path, std::function<void(std::string)> callback);

    std::optional<AssetBundleSetting> m_Setting;
};

}
