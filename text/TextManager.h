#pragma once
// The interface texts of the current language, looked up by number: the local table from the app's own
// resources (there from the first frame: title, download screen, early popups) and the bundle table
// from the downloaded content (every other screen).
// FIXME: a plain singleton until the shell's SingletonSceneObject is in the tree.
#include "engine/core/Enum.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class TextManager {
public:
    /// The run's instance, made on first use; DisposeObject() ends it.
    static TextManager& Instance();

    /// Reads the resource at `path` (".json" is added when it has no extension) into the local table.
    /// A file that cannot be read or parsed is logged with its name and the table keeps its contents.
    bool LoadLocalTextFile(std::string_view path, bool isClear);
    /// Empties the bundle table and loads the given JSON text into it.
    bool LoadBundleTextFile(std::string_view json);
    /// Reads the text asset `path` + `extension` from a content bundle (through the resource manager)
    /// into the bundle table, and keeps a copy of it as the last table that loaded (LastTextTable).
    /// A missing or refused asset is logged, and the table is loaded from that copy instead, or, when
    /// there is none (a first start), from the app's shipped texts; false then.
    bool LoadBundleTextFile(std::string_view bundleName, std::string_view path, std::string_view extension, bool isClear);
    template<engine::NamedEnum E> bool LoadBundleTextFile(E bundle, std::string_view path, std::string_view extension, bool isClear)
    {
        return LoadBundleTextFile(engine::EnumName(bundle), path, extension, isClear);
    }
    /// Loads a text file's JSON into the local or the bundle table, keeping only the current language's
    /// column. All or nothing: a malformed file (not an array, an "INDEX" that is not a 32-bit integer,
    /// a "SCRIPT" that is not an object, a text that is not a string) is logged naming `sourceName` and
    /// leaves the table as it was, even when `isClear` asked to empty it.
    bool LoadJson(std::string_view json, bool isLocal, bool isClear, std::string_view sourceName = "text JSON");

    /// The text under `code`; the empty string when the table has no such code.
    const std::string& GetLocalText(int32_t code) const { return Find(m_DicLocalText, code); }
    const std::string& GetBundleText(int32_t code) const { return Find(m_DicBundleText, code); }
    /// The text of a code drawn uniformly from min to max inclusive (empty if that code is absent).
    const std::string& GetRandomLocalText(int32_t min, int32_t max) const;
    const std::string& GetRandomBundleText(int32_t min, int32_t max) const;

    /// Empties both tables and ends the instance (the next Instance() starts empty).
    static void DisposeObject();

    /// The app's shipped texts (its local table file), what a bundle table falls back to on a first start.
    static constexpr const char* kSHIPPED_TEXTS = "Scripts/STRING_LOCAL.json";

private:
    using Table = std::unordered_map<int32_t, std::string>;
    static const std::string& Find(const Table& table, int32_t code);
    /// Loads the bundle table from the last copy of `asset` that loaded, else from the shipped texts.
    void LoadBundleFallback(std::string_view bundleName, const std::string& asset, bool isClear);

    Table m_DicLocalText;
    Table m_DicBundleText;
};

}
