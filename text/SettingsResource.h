#pragma once
// How the authored settings records (languages, fonts) are read: JSON text into the record, and one
// instance per run loaded from the resource folder on first use.
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include <memory>
#include <optional>
#include <string_view>

namespace game {

/// A settings record from JSON text; none (logged, naming the source and the bad member) when the text
/// is not JSON or does not fit the record.
template<engine::Record T> std::optional<T> ReadSettingsJson(std::string_view json, std::string_view sourceName)
{
    std::string parseError;
    auto document = engine::ParseJson(json, &parseError);
    if (!document) {
        engine::Log::Error("{}::FromJson - {} is not JSON: {}", T::kRecordName, sourceName, parseError);
        return std::nullopt;
    }
    T settings;
    engine::JsonReadContext ctx;
    if (!engine::ReadRecord(*document, settings, ctx)) {
        engine::Log::Error("{}::FromJson - {}: {}", T::kRecordName, sourceName, ctx.Summary());
        return std::nullopt;
    }
    return settings;
}

/// The run's instance of a settings record, read from `T::kResourcePath` on first use; a missing or
/// malformed resource is logged and leaves a record of defaults.
template<engine::Record T> class SettingsInstance {
public:
    static T& Get()
    {
        auto& slot = Slot();
        if (!slot) {
            std::optional<T> loaded;
            if (auto text = engine::ResourceFolder::ReadText(T::kResourcePath))
                loaded = T::FromJson(*text, T::kResourcePath);
            slot = std::make_unique<T>(loaded ? std::move(*loaded) : T {});
        }
        return *slot;
    }
    /// Replaces the instance; none makes the next Get() read the resource again.
    static void Set(std::optional<T> settings) { Slot() = settings ? std::make_unique<T>(std::move(*settings)) : nullptr; }

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}
