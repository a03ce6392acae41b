#pragma once
// Component lookup by type without a cast scan.
//
// Every component knows a small number for its concrete type (given when it
// is added). Whether a concrete type is a T, for any T the code asks for (the
// concrete class, a base class, or an interface such as ITriggerHandler), is
// found once per (concrete type, T) pair with a dynamic_cast and remembered;
// after that a lookup that cannot match costs one table read, and one that
// matches a cast (a static one where T is a plain Component subclass).
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {
int NextComponentTypeId();
int ComponentTypeIdOf(const Component* c);

template <class T>
struct ComponentMatch {
    static inline std::vector<int8_t> table;  // by concrete type: 0 not known yet, 1 is a T, 2 is not
};

template <class T>
concept StaticFromComponent = requires(Component* c) {
    static_cast<T*>(c);
};
}  // namespace detail

// The number of the concrete component type T.
template <class T>
int ComponentTypeId() {
    static const int id = detail::NextComponentTypeId();
    return id;
}

// `c`, whose concrete type has the number `id` (or -1: not known), as a T,
// or nullptr; the same answer as dynamic_cast<T*>(c). A known type that is
// not a T is answered without touching `c`.
template <class T>
T* ComponentAsType(Component* c, int id) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (id < 0) return dynamic_cast<T*>(c);
        auto& table = detail::ComponentMatch<std::remove_cv_t<T>>::table;
        const size_t slot = static_cast<size_t>(id);
        if (slot < table.size() && table[slot] != 0) {
            if (table[slot] == 2) return nullptr;
            if constexpr (detail::StaticFromComponent<T>)
                return static_cast<T*>(c);
            else
                return dynamic_cast<T*>(c);
        }
        T* t = dynamic_cast<T*>(c);
        if (table.size() <= slot) table.resize(slot + 1, 0);
        table[slot] = t ? 1 : 2;
        return t;
    }
}

// `c` as a T, or nullptr; the same answer as dynamic_cast<T*>(c).
template <class T>
T* ComponentAs(Component* c) {
    return c ? ComponentAsType<T>(c, detail::ComponentTypeIdOf(c)) : nullptr;
}

}  // namespace engine
