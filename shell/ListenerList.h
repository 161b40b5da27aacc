#pragma once
// ListenerList<Args...>: a class-wide event. Listeners may be added and removed at any time, also by a
// listener while the event is being raised: raising calls the listeners of the moment it started
// (the list is copied on write, so a raise never sees a list being changed). Ids are unique among all
// lists of one kind, so an id kept after its list was cleared or put back from a copy never removes
// another listener.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

template<class... Args> class ListenerList {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    /// Returns the id that removes this listener again.
    Id Add(Listener listener)
    {
        auto next = std::make_shared<Entries>(*m_Entries);
        Id id = ++s_LastId;
        next->push_back({ id, std::move(listener) });
        m_Entries = std::move(next);
        return id;
    }
    /// False when no listener has this id.
    bool Remove(Id id)
    {
        auto next = std::make_shared<Entries>(*m_Entries);
        auto removed = std::erase_if(*next, [id](const Entry& e) { return e.ListenerId == id; });
        if (removed)
            m_Entries = std::move(next);
        return removed != 0;
    }
    bool HasListeners() const { return !m_Entries->empty(); }
    void Raise(Args... args) const
    {
        auto current = m_Entries;
        for (auto& e : *current)
            e.Call(args...);
    }
    void Clear() { m_Entries = std::make_shared<Entries>(); }

private:
    struct Entry {
        Id ListenerId;
        Listener Call;
    };
    using Entries = std::vector<Entry>;

    std::shared_ptr<const Entries> m_Entries { std::make_shared<Entries>() };
    static inline Id s_LastId { 0 };
};

}
