#pragma once
// LayerRegistry: GameManager's map from a layer class to the one open layer of that class. It iterates
// in order of registration, except that a new registration takes the slot of the most recently removed
// entry; the top-layer choice on equal depths and the order of NotifyAll follow from that order.
#include "engine/core/Ref.h"
#include "shell/TypeKey.h"
#include <cstddef>
#include <optional>
#include <vector>

namespace game {

class SLayer;

class LayerRegistry {
public:
    struct Entry {
        TypeKey Key;
        engine::Ref<SLayer> Layer;
        bool Used { false };
    };

    /// The layer registered under the key, or null (also when it was destroyed behind our back).
    SLayer* Find(const TypeKey& key) const;
    bool Contains(const TypeKey& key) const { return FindSlot(key).has_value(); }
    /// False (and nothing changes) when the key is already registered.
    bool Add(const TypeKey& key, SLayer* layer);
    /// False when the key is not registered.
    bool Remove(const TypeKey& key);
    /// The key under which this very layer is registered, if any.
    std::optional<TypeKey> KeyOf(const SLayer* layer) const;
    void Clear();
    size_t Count() const { return m_Count; }

    /// Calls `f(key, layer)` for each entry in iteration order; `layer` may be null if it was destroyed.
    /// The registry must not change while it runs (callers copy first when the calls may change it).
    template<class F> void ForEach(F&& f) const
    {
        for (auto& e : m_Entries)
            if (e.Used)
                f(e.Key, e.Layer.Get());
    }
    /// The entries in iteration order, as a copy that stays valid while the registry changes.
    std::vector<Entry> Snapshot() const;

private:
    std::optional<size_t> FindSlot(const TypeKey& key) const;

    std::vector<Entry> m_Entries;
    std::vector<size_t> m_FreeSlots; // most recently freed last
    size_t m_Count { 0 };
};

}
