#pragma once
// Ref<T>: how code holds a node or component it does not own. It turns null when the object is
// destroyed, and stays null even when the object's slot is reused by a new object.
#include "engine/core/Object.h"
#include <type_traits>

namespace engine {

template<class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* object)
    {
        if (object)
            m_Handle = static_cast<const Object*>(object)->Handle();
    }
    template<class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other)
        : Ref(other.Get()) { }

    /// The object, or null if there is none any more.
    T* Get() const
    {
        Object* o = Object::Find(m_Handle);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() { m_Handle = {}; }
    ObjectHandle Handle() const { return m_Handle; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectHandle m_Handle;
};

}
