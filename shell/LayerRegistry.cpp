/*
 * Entries live in a vector of slots that lookups scan in order, skipping unused ones. Remove
 * blanks a slot and stacks its index in m_FreeSlots, and Add pops that stack before it grows the
 * vector, so the other entries keep their places.
 */
#include "shell/LayerRegistry.h"
#include "shell/SLayer.h"

namespace game {

std::optional<size_t> LayerRegistry::FindSlot(const TypeKey& key) const
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].Used && m_Entries[i].Key == key)
            return i;
    return std::nullopt;
}

SLayer* LayerRegistry::Find(const TypeKey& key) const
{
    auto slot = FindSlot(key);
    // Null does not mean the key is free: an entry whose layer was destroyed still holds its slot,
    // and Add refuses the key until Remove.
    return slot ? m_Entries[*slot].Layer.Get() : nullptr;
}

bool LayerRegistry::Add(const TypeKey& key, SLayer* layer)
{
    if (Contains(key))
        return false;
    Entry entry { key, layer, true };
    if (!m_FreeSlots.empty()) {
        // After slots 0 and then 1 are freed, the next Add takes 1.
        m_Entries[m_FreeSlots.back()] = entry;
        m_FreeSlots.pop_back();
    } else {
        m_Entries.push_back(entry);
    }
    ++m_Count;
    return true;
}

bool LayerRegistry::Remove(const TypeKey& key)
{
    auto slot = FindSlot(key);
    if (!slot)
        return false;
    m_Entries[*slot] = Entry {};
    m_FreeSlots.push_back(*slot);
    --m_Count;
    return true;
}

std::optional<TypeKey> LayerRegistry::KeyOf(const SLayer* layer) const
{
    // Null would otherwise match an entry whose layer was destroyed.
    if (!layer)
        return std::nullopt;
    for (auto& e : m_Entries)
        if (e.Used && e.Layer.Get() == layer)
            return e.Key;
    return std::nullopt;
}

void LayerRegistry::Clear()
{
    m_Entries.clear();
    m_FreeSlots.clear();
    m_Count = 0;
}

std::vector<LayerRegistry::Entry> LayerRegistry::Snapshot() const
{
    std::vector<Entry> out;
    out.reserve(m_Count);
    for (auto& e : m_Entries)
        if (e.Used)
            out.push_back(e);
    return out;
}

}
