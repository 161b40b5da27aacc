/*
 * Gives each object a handle of slot index and generation, which Find turns back into a pointer,
 * or null once the object is gone. Construction reuses a freed slot or appends one; destruction
 * empties the slot, raises its generation and puts it on the free list.
 */
#include "engine/core/Object.h"
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* Live { nullptr };
    uint32_t Generation { 1 };
};

// Slot 0 stays empty so that a zero handle is null.
std::vector<Slot>& Slots()
{
    // Built on first use, so objects constructed during static initialisation find the table
    // ready.
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& FreeSlots()
{
    static std::vector<uint32_t> free;
    return free;
}

size_t g_Live = 0;
}

Object::Object()
{
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].Live = this;
    m_Handle = { index, slots[index].Generation };
    ++g_Live;
}

Object::~Object()
{
    auto& slot = Slots()[m_Handle.Index];
    slot.Live = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot match a zeroed handle.
    if (++slot.Generation == 0)
        slot.Generation = 1;
    FreeSlots().push_back(m_Handle.Index);
    --g_Live;
}

Object* Object::Find(ObjectHandle handle)
{
    auto& slots = Slots();
    if (handle.Index == 0 || handle.Index >= slots.size())
        return nullptr;
    auto& slot = slots[handle.Index];
    // A handle {5, 1} stops matching when its object dies and slot 5 moves to generation 2, even
    // if a new object lives there.
    return slot.Generation == handle.Generation ? slot.Live : nullptr;
}

size_t Object::LiveCount() { return g_Live; }

}
