#pragma once
// Base of everything a Ref<T> can point at (nodes and components). Each live object owns one slot of a
// global table; the slot's generation changes when the object dies, so old handles find nothing.
// Threads: the frame thread only; the slot table has no lock.
#include <cstddef>
#include <cstdint>

namespace engine {

struct ObjectHandle {
    uint32_t Index { 0 };       // 0 is the null handle
    uint32_t Generation { 0 };
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return m_Handle; }

    /// The live object behind a handle, or null when it was destroyed (also after its slot was reused).
    static Object* Find(ObjectHandle handle);
    /// Number of live objects; for leak checks in tests.
    static size_t LiveCount();

private:
    ObjectHandle m_Handle;
};

}
