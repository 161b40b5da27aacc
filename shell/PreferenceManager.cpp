#include "shell/PreferenceManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include <functional>

namespace game {

namespace {
constexpr std::string_view kEmptyObject = "{}";
}

engine::PreferenceStore* PreferenceManager::Store() const
{
    // Chosen anew on each call, so a default store opened later is picked up without a SetStore.
    return m_Store ? m_Store : engine::PreferenceStore::Default();
}

engine::PreferenceStore* PreferenceManager::StoreFor(std::string_view operation, std::string_view key) const
{
    if (key.empty()) {
        engine::Log::Error("PreferenceManager::{} - a key without a name (an enumeration value with no member?)", operation);
        return nullptr;
    }
    engine::PreferenceStore* store = Store();
    if (!store)
        engine::Log::Error("PreferenceManager::{} - no preference store is open for {}", operation, key);
    return store;
}

bool PreferenceManager::SaveString(PreferenceKey key, std::string_view value)
{
    engine::PreferenceStore* store = StoreFor("SaveString", key.Text());
    bool saved = store && store->SetString(key.Text(), value);
    NoteSaving();
    return saved;
}

bool PreferenceManager::SaveInt(PreferenceKey key, int32_t value)
{
    engine::PreferenceStore* store = StoreFor("SaveInt", key.Text());
    bool saved = store && store->SetInt(key.Text(), value);
    NoteSaving();
    return saved;
}

bool PreferenceManager::IsSaving() const
{
    engine::PreferenceStore* store = Store();
    return store && !store->IsHolding();
}

void PreferenceManager::RetrySaving()
{
    if (engine::PreferenceStore* store = Store())
        store->Retry();
    NoteSaving();
}

void PreferenceManager::Tick(double seconds)
{
    engine::PreferenceStore* store = Store();
    if (!store || !store->IsHolding()) {
        m_SinceRetry = 0;
        NoteSaving();
        return;
    }
    m_SinceRetry += seconds;
    if (m_SinceRetry >= kRETRY_SECONDS) {
        m_SinceRetry = 0;
        RetrySaving();
    }
    NoteSaving();
}

void PreferenceManager::NoteSaving()
{
    engine::PreferenceStore* store = Store();
    const bool holding = store && store->IsHolding();
    const bool resumed = m_WasHolding && !holding;
    m_WasHolding = holding;
    if (resumed) {
        engine::Log::Info("PreferenceManager - the held saves are written; saving works again");
        OnSavingResumed.Raise();
    }
}

std::string PreferenceManager::LoadString(PreferenceKey key, std::string_view defaultValue) const
{
    engine::PreferenceStore* store = StoreFor("LoadString", key.Text());
    return store ? store->GetString(key.Text(), defaultValue) : std::string(defaultValue);
}

int32_t PreferenceManager::LoadInt(PreferenceKey key, int32_t defaultValue) const
{
    engine::PreferenceStore* store = StoreFor("LoadInt", key.Text());
    return store ? store->GetInt(key.Text(), defaultValue) : defaultValue;
}

bool PreferenceManager::HasKey(PreferenceKey key) const
{
    engine::PreferenceStore* store = StoreFor("HasKey", key.Text());
    return store && store->HasKey(key.Text());
}

std::string PreferenceManager::Wrap(std::string_view text, kTYPE type) const
{
    return type == kTYPE::Base64 ? EncryptManager::Instance()->EncryptBase64(text) : std::string(text);
}

bool PreferenceManager::Save(PreferenceKey key, std::string_view json, kTYPE type)
{
    engine::PreferenceStore* store = StoreFor("Save", key.Text());
    bool saved = store && store->SetString(key.Text(), Wrap(json, type));
    NoteSaving();
    return saved;
}

std::optional<std::string> PreferenceManager::Load(PreferenceKey key, kTYPE type)
{
    std::optional<std::string> text = LoadRecordText(key.Text(), type);
    // Absent text becomes an empty JSON object, so callers can parse the result at once. A failed
    // decode stays none and is not mistaken for a first run.
    if (text && text->empty())
        return std::string(kEmptyObject);
    return text;
}

bool PreferenceManager::SaveRecordText(std::string_view name, const std::string& json, kTYPE type)
{
    engine::PreferenceStore* store = StoreFor("Save", name);
    if (!store)
        return false;
    // Plain JSON (what the game saves) goes to the store as it is, without a copy.
    std::string wrapped = type == kTYPE::Base64 ? EncryptManager::Instance()->EncryptBase64(json) : std::string();
    const std::string& stored = type == kTYPE::Base64 ? wrapped : json;
    const bool saved = store->SetString(name, stored);
    NoteSaving();
    if (!saved) {
        engine::Log::Error("PreferenceManager::Save - the store refused {}; the record saved before is kept", name);
        return false;
    }
    // The size, not the text: a long-term player's record is half a megabyte, saved after every change.
    engine::Log::Info("[ PreferenceManager::Save ] = {}, {} bytes", name, stored.size());
    return true;
}

std::optional<std::string> PreferenceManager::LoadRecordText(std::string_view key, kTYPE type)
{
    engine::PreferenceStore* store = StoreFor("Load", key);
    if (!store)
        return std::nullopt;
    std::string text = store->GetString(key, "");
    // Empty text means nothing was saved and skips decoding, so a first run is not reported as a
    // damaged record.
    if (text.empty() || type != kTYPE::Base64)
        return text;
    std::string error;
    std::optional<std::string> decoded = EncryptManager::Instance()->DecryptBase64(text, &error);
    if (!decoded)
        KeepAside(key, "is not Base64 (" + error + ")");
    return decoded;
}

void PreferenceManager::LogLoaded(std::string_view name, size_t bytes) const
{
    if (bytes == 0)
        engine::Log::Info("[ PreferenceManager::Load ] = {}, 0 bytes: none saved, the defaults", name);
    else
        engine::Log::Info("[ PreferenceManager::Load ] = {}, {} bytes", name, bytes);
}

void PreferenceManager::KeepAside(std::string_view key, std::string_view why)
{
    engine::PreferenceStore* store = StoreFor("Load", key);
    if (!store)
        return;
    std::string text = store->GetString(key, "");
    size_t hash = std::hash<std::string> {}(text);
    auto known = m_KeptAside.find(key);
    // Copied once per text, as long as the copy is still there: the default store may have been
    // replaced since (a damaged file made anew, another data folder).
    if (known != m_KeptAside.end() && known->second.TextHash == hash && store->GetString(known->second.AsideKey, "") == text) {
        engine::Log::Error("PreferenceManager::Load - {} {}; its text is already kept under {}", key, why, known->second.AsideKey);
        return;
    }
    // Keyed by the time of the copy so that every unreadable text met over the app's life is kept.
    int64_t at = engine::Clock::NowMs();
    std::string asideKey;
    do
        asideKey = std::string(key) + ".unreadable." + std::to_string(at++);
    while (store->HasKey(asideKey));
    if (!store->SetString(asideKey, text)) {
        if (known != m_KeptAside.end())
            m_KeptAside.erase(known);
        engine::Log::Error("PreferenceManager::Load - {} {}; it could not be copied to {}, it stays only under {}", key, why,
            asideKey, key);
        return;
    }
    m_KeptAside.insert_or_assign(std::string(key), KeptAside { hash, asideKey });
    engine::Log::Error("PreferenceManager::Load - {} {}; its text is kept under {}", key, why, asideKey);
}

}
