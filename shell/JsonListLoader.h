#pragma once
// The list loaders: a JSON array of records (a game table, a choice table) read element by element
// into records of type T, from a text, the resource folder or a loaded bundle. A text that is missing
// or empty gives an empty list; one that is not a JSON array gives an empty list and an error naming
// its source; an element that does not read as a T is left out with an error naming its index.
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "shell/ResourceManager.h"
#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonListLoader {
public:
    /// Appends the records of `text` to `list`; `source` names the text in messages.
    template<engine::Record T> static void ParseToData(std::string_view text, std::vector<T>& list, std::string_view source = "text")
    {
        if (text.empty())
            return;
        std::string error;
        auto json = engine::ParseJson(text, &error);
        if (!json || !json->is_array()) {
            engine::Log::Error("JsonListLoader - {}: {}", source, json ? "expected an array of records" : error);
            return;
        }
        for (size_t i = 0; i < json->size(); ++i) {
            T record {};
            engine::JsonReadContext ctx;
            if (engine::ReadRecord((*json)[i], record, ctx))
                list.push_back(std::move(record));
            else
                engine::Log::Error("JsonListLoader - {}: element {}: {}", source, i, ctx.Summary());
        }
    }
    template<engine::Record T> static std::vector<T> ParseToJsonData(std::string_view json, std::string_view source = "text")
    {
        std::vector<T> list;
        ParseToData(json, list, source);
        return list;
    }
    /// The resource folder's JSON asset at `path` (+ ".json").
    template<engine::Record T> static std::vector<T> ParseToResourceJson(std::string_view path)
    {
        auto* resources = ResourceManager::Instance();
        auto text = resources ? resources->LoadResourceJson(path) : std::nullopt;
        return ParseToJsonData<T>(text.value_or(std::string()), path);
    }
    /// The bundle's JSON asset at `path` (+ ".json"); `bundle` is a bundle kind or its name.
    template<engine::Record T, class B> static std::vector<T> ParseToBundleJson(B bundle, std::string_view path)
    {
        auto* resources = ResourceManager::Instance();
        auto text = resources ? resources->LoadBundleJson(bundle, path) : std::nullopt;
        return ParseToJsonData<T>(text.value_or(std::string()), path);
    }
    /// The bundle's text asset at `path` + `extension`.
    template<engine::Record T, class B> static std::vector<T> ParseToBundleData(B bundle, std::string_view path, std::string_view extension)
    {
        auto* resources = ResourceManager::Instance();
        auto text = resources ? resources->LoadBundle(bundle, path, extension) : std::nullopt;
        return ParseToJsonData<T>(text.value_or(std::string()), path);
    }
};

}
