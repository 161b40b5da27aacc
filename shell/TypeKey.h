#pragma once
// TypeKey: a class given as a value (the registry key of layers and pools, the touch-effect class),
// with the class's name for messages. The empty key stands for "no class".
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace game {

class TypeKey {
public:
    TypeKey() = default;
    /// The key of a game class (one declared with QUILL_CLASS, which gives its name).
    template<class T> static TypeKey Of() { return TypeKey(typeid(T), T::kClassName); }

    bool IsEmpty() const { return m_Info == nullptr; }
    std::type_index Index() const { return m_Info ? std::type_index(*m_Info) : std::type_index(typeid(void)); }
    std::string_view Name() const { return m_Name; }
    bool operator==(const TypeKey& other) const { return Index() == other.Index(); }

private:
    TypeKey(const std::type_info& info, std::string_view name)
        : m_Info(&info), m_Name(name) { }

    const std::type_info* m_Info { nullptr };
    std::string_view m_Name;
};

}
