#pragma once
// The game's one door to the engine's preference store: strings, ints and whole records by key, the
// records as compact JSON, optionally wrapped in Base64.
#include "engine/core/Enum.h"
#include "engine/core/FastJson.h"
#include "engine/core/Record.h"
#include "shell/EncryptManager.h"
#include "shell/ListenerList.h"
#include "shell/SingletonObject.h"
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

/// A preference key: a text, or a member of a named enumeration, stored under the member's name.
/// Holds a view: the text must outlive the call it is passed to (enumeration names always do).
class PreferenceKey {
public:
    PreferenceKey(std::string_view text) : m_Text(text) { }
    PreferenceKey(const char* text) : m_Text(text) { }
    PreferenceKey(const std::string& text) : m_Text(text) { }
    template<engine::NamedEnum E> PreferenceKey(E member) : m_Text(engine::EnumName(member)) { }

    std::string_view Text() const { return m_Text; }

private:
    std::string_view m_Text;
};

/// Saves and loads the game's preferences. A record of class T is kept under T's class name
/// ("UserData"). A stored record that cannot be read is never lost: its text is first copied to
/// "<name>.unreadable.<epoch ms>" and the load reports the failure, so the caller does not save
/// defaults over the player's progress. Reached as PreferenceManager::Instance()-> Main thread only.
class PreferenceManager : public SingletonObject<PreferenceManager> {
public:
    using kTYPE = EncryptManager::kTYPE;

    /// The store to use; null (the default) means engine::PreferenceStore::Default(). The store must
    /// outlive its use here.
    void SetStore(engine::PreferenceStore* store)
    {
        m_Store = store;
        m_KeptAside.clear();
        m_WasHolding = false;
        m_SinceRetry = 0;
    }
    engine::PreferenceStore* Store() const;

    // ---- saves the store could not write ---------------------------------------------------------
    // The store holds them in memory (the record plays on from there) and every save tries to write
    // them again; Tick tries every kRETRY_SECONDS as well, so that they reach the file soon after it
    // takes saves again, also when the player does nothing.
    static constexpr double kRETRY_SECONDS = 30;
    /// Whether saves reach the file; false while the store holds them in memory, or when there is none.
    bool IsSaving() const;
    /// Tries to write the held saves now.
    void RetrySaving();
    /// The frame's time: retries every kRETRY_SECONDS while saves are held.
    void Tick(double seconds);
    /// Raised once each time the held saves have all been written.
    static inline ListenerList<> OnSavingResumed;

    /// Stores a string / an int; false (and an error) when the store refused it or there is none.
    bool SaveString(PreferenceKey key, std::string_view value);
    bool SaveInt(PreferenceKey key, int32_t value);
    /// The stored value, or `defaultValue` when the key is absent.
    std::string LoadString(PreferenceKey key, std::string_view defaultValue) const;
    int32_t LoadInt(PreferenceKey key, int32_t defaultValue) const;
    bool HasKey(PreferenceKey key) const;

    /// Wraps `json` as `type` says and stores it; false when the store refused it.
    bool Save(PreferenceKey key, std::string_view json, kTYPE type);
    /// The stored text, unwrapped; "{}" when the key is absent or empty; none when the stored text is
    /// not of the wrapping asked for (it is then kept aside and an error is logged).
    std::optional<std::string> Load(PreferenceKey key, kTYPE type);

    /// Stores the record's compact JSON under its class name; false when the store refused it (the
    /// record saved before is then kept).
    template<engine::Record T> bool Save(const T& record, kTYPE type)
    {
        return SaveRecordText(T::kRecordName, engine::ToJsonText(record), type);
    }

    /// The record saved under T's class name, or a new T when none was saved; none when the stored
    /// text cannot be read as a T (kept aside first, error logged): the caller must not save over it
    /// as if the player were new.
    template<engine::Record T> std::optional<T> Load(kTYPE type)
    {
        std::optional<std::string> text = LoadRecordText(T::kRecordName, type);
        if (!text)
            return std::nullopt;
        LogLoaded(T::kRecordName, text->size());
        if (text->empty())
            return T {};
        T record;
        engine::JsonReadContext ctx;
        engine::FastJsonDocument document;
        if (document.Parse(*text))
            engine::FastJsonCodec<T>::Read(document.Root(), record, ctx);
        else if (!ReadThroughDocument(T::kRecordName, *text, record, ctx))
            return std::nullopt;
        if (!ctx.Ok()) {
            KeepAside(T::kRecordName, "does not fit the record (" + ctx.Summary() + ")");
            return std::nullopt;
        }
        return record;
    }

    /// The key under which the unreadable text of `key` was kept aside during this run; none when
    /// nothing was kept aside or the copy failed (the text then stays only under `key`).
    std::optional<std::string> KeptAsideKey(std::string_view key) const
    {
        auto known = m_KeptAside.find(key);
        return known == m_KeptAside.end() ? std::nullopt : std::optional<std::string>(known->second.AsideKey);
    }

    /// Whether a record of class T was ever saved.
    template<engine::Record T> bool HasKey() const { return HasKey(T::kRecordName); }

private:
    /// The store, or null after logging an error that names the operation and the key.
    engine::PreferenceStore* StoreFor(std::string_view operation, std::string_view key) const;
    bool SaveRecordText(std::string_view name, const std::string& json, kTYPE type);
    /// The unwrapped text under `key`; "" when absent; none when it cannot be unwrapped (kept aside).
    std::optional<std::string> LoadRecordText(std::string_view key, kTYPE type);
    std::string Wrap(std::string_view text, kTYPE type) const;
    void LogLoaded(std::string_view name, size_t bytes) const;
    /// Reads a text the fast reader refused through the document reader, which has the last word: it
    /// takes a little that simdjson does not (an integer beyond 64 bits in a member the record lacks),
    /// and no text that an earlier version of the game read may be refused now. False (the text kept
    /// aside) when it is not JSON.
    template<engine::Record T> bool ReadThroughDocument(std::string_view name, std::string_view text, T& record, engine::JsonReadContext& ctx)
    {
        std::string parseError;
        std::optional<engine::Json> json = engine::ParseJson(text, &parseError);
        if (!json) {
            KeepAside(name, "is not JSON (" + parseError + ")");
            return false;
        }
        engine::MergeRecord(*json, record, ctx);
        return true;
    }
    /// Copies the unreadable text under `key` to "<key>.unreadable.<epoch ms>" and logs why. A text
    /// already kept aside during this run is not copied again.
    void KeepAside(std::string_view key, std::string_view why);

    struct KeptAside {
        size_t TextHash { 0 };
        std::string AsideKey;
    };

    /// Raises OnSavingResumed when the store held saves at the last look and holds none now.
    void NoteSaving();

    engine::PreferenceStore* m_Store { nullptr };
    bool m_WasHolding { false };
    double m_SinceRetry { 0 };
    std::map<std::string, KeptAside, std::less<>> m_KeptAside;
};

}
