#include "text/TextManager.h"
#include "shell/ResourceManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Record.h"
#include "text/LastTextTable.h"
#include "text/LocalizationSettings.h"
#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace game {

namespace {

// Holding the instance in a resettable pointer lets DisposeObject drop it and a later Instance()
// build a new one.
std::unique_ptr<TextManager>& Slot()
{
    static std::unique_ptr<TextManager> instance;
    return instance;
}

// Why an element cannot be loaded; empty when it can.
std::string ElementError(const engine::Json& element, const std::string& key, int32_t& code, std::optional<std::string>& text)
{
    if (!element.is_object())
        return "is not an object";
    auto index = element.find("INDEX");
    if (index == element.end() || !index->is_number_integer())
        return "has an \"INDEX\" that is not an integer";
    // The JSON library stores unsigned and signed integers separately, so each is compared in its
    // own type. The check must precede the conversion below: 2147483647 passes, while 4294967297
    // would otherwise be narrowed to 1 and take another text's code.
    bool fits = index->is_number_unsigned()
        ? index->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
        : index->get<int64_t>() >= std::numeric_limits<int32_t>::min() && index->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits)
        return "has an \"INDEX\" outside 32 bits";
    code = index->get<int32_t>();
    // at() requires the member to exist; LoadJson has already skipped objects without "SCRIPT".
    const auto& script = element.at("SCRIPT");
    if (!script.is_object())
        return "has a \"SCRIPT\" that is not an object";
    auto column = script.find(key);
    if (column == script.end())
        return {};
    if (!column->is_string())
        return "has a " + key + " text that is not a string";
    text = column->get<std::string>();
    return {};
}

}

TextManager& TextManager::Instance()
{
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<TextManager>();
    return *slot;
}

// Destroys the shared instance, normally the very object this is called on, so nothing may use its
// members or the text references it gave out afterwards.
void TextManager::DisposeObject() { Slot().reset(); }

bool TextManager::LoadLocalTextFile(std::string_view path, bool isClear)
{
    std::string resource(path);
    // "menu" becomes "menu.json", but "menu.1" already counts as having an extension and stays as
    // it is.
    if (std::filesystem::path(resource).extension().empty())
        resource += ".json";
    auto text = engine::ResourceFolder::ReadText(resource);
    if (!text) {
        engine::Log::Error("TextManager::LoadLocalTextFile - cannot read {}; the local table keeps its texts", resource);
        return false;
    }
    return LoadJson(*text, true, isClear, resource);
}

bool TextManager::LoadBundleTextFile(std::string_view bundleName, std::string_view path, std::string_view extension, bool isClear)
{
    auto text = ResourceManager::Instance()->LoadBundle(bundleName, path, extension);
    const std::string asset = std::string(path) + std::string(extension);
    std::string source = fmt::format("{} of the {} bundle", asset, bundleName);
    if (!text) {
        engine::Log::Error("TextManager::LoadBundleTextFile - {} is missing", source);
    } else if (LoadJson(*text, false, isClear, source)) {
        LastTextTable::Keep(bundleName, asset, *text);
        return true;
    }
    LoadBundleFallback(bundleName, asset, isClear);
    return false;
}

// This overload replaces the whole bundle table, as it passes true for isClear.
bool TextManager::LoadBundleTextFile(std::string_view json) { return LoadJson(json, false, true, "the bundle text JSON"); }

void TextManager::LoadBundleFallback(std::string_view bundleName, const std::string& asset, bool isClear)
{
    // The table stays whole: the texts of the last version that loaded (the cache has deleted that
    // version's bundle), else the app's own texts, which name at least the buttons and the characters.
    if (auto kept = LastTextTable::Read(bundleName, asset)) {
        const std::string file = LastTextTable::PathOf(bundleName, asset)->string();
        engine::Log::Warning("TextManager::LoadBundleTextFile - {} of the {} bundle: showing the last table that loaded, {}", asset, bundleName, file);
        if (LoadJson(*kept, false, isClear, file))
            return;
    }
    engine::Log::Warning("TextManager::LoadBundleTextFile - {} of the {} bundle: showing the app's shipped texts, {}", asset, bundleName, kSHIPPED_TEXTS);
    if (auto shipped = engine::ResourceFolder::ReadText(kSHIPPED_TEXTS))
        LoadJson(*shipped, false, isClear, kSHIPPED_TEXTS);
}

bool TextManager::LoadJson(std::string_view json, bool isLocal, bool isClear, std::string_view sourceName)
{
    std::string parseError;
    auto document = engine::ParseJson(json, &parseError);
    if (!document) {
        engine::Log::Error("TextManager::LoadJson - {} is not JSON ({}); the table keeps its texts", sourceName, parseError);
        return false;
    }
    if (!document->is_array()) {
        engine::Log::Error("TextManager::LoadJson - {} is not a JSON array; the table keeps its texts", sourceName);
        return false;
    }
    // Read once, so that every element of the file uses the same column.
    const std::string key = LocalizationSettings::Instance().GetColumnKey();
    // Read everything first: a file that fails half way must not leave half a table.
    std::vector<std::pair<int32_t, std::string>> loaded;
    loaded.reserve(document->size());
    for (size_t i = 0; i < document->size(); ++i) {
        const auto& element = (*document)[i];
        // Objects without "SCRIPT" are passed over before their "INDEX" is checked, so they need
        // no valid code. An element that is not an object goes on to ElementError and rejects the
        // whole file.
        if (element.is_object() && !element.contains("SCRIPT"))
            continue;
        int32_t code = 0;
        std::optional<std::string> text;
        std::string error = ElementError(element, key, code, text);
        if (!error.empty()) {
            engine::Log::Error("TextManager::LoadJson - {}: element {} {}; the table keeps its texts", sourceName, i, error);
            return false;
        }
        // An absent column reads as the empty string, which is also what a missing code gives.
        loaded.emplace_back(code, text ? std::move(*text) : std::string());
    }
    // Every element has passed its checks by now, so clearing the old texts can no longer be
    // followed by a rejected file.
    Table& table = isLocal ? m_DicLocalText : m_DicBundleText;
    if (isClear)
        table.clear();
    table.reserve(table.size() + loaded.size());
    // A code given again (in the file, or by an earlier file kept with isClear false) takes the later text.
    for (auto& [code, text] : loaded)
        table.insert_or_assign(code, std::move(text));
    return true;
}

// The reference points into the table, so callers must not hold it across a load that clears the
// table or changes that code.
const std::string& TextManager::Find(const Table& table, int32_t code)
{
    // Static, so that the reference returned for a missing code outlives the call.
    static const std::string kEmpty;
    auto it = table.find(code);
    return it == table.end() ? kEmpty : it->second;
}

const std::string& TextManager::GetRandomLocalText(int32_t min, int32_t max) const
{
    // The bounds may come in either order: 20 and 10 become Range(10, 20). A drawn code that has
    // no entry gives the empty string, so gaps in the range can show as blank text.
    return GetLocalText(engine::Random::Range(std::min(min, max), std::max(min, max)));
}

const std::string& TextManager::GetRandomBundleText(int32_t min, int32_t max) const
{
    return GetBundleText(engine::Random::Range(std::min(min, max), std::max(min, max)));
}

}
