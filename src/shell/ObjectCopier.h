#pragma once
// Deep copies of definition objects (an item definition copied for each new
// inventory item, so that the copy's level and counter leave the definition
// alone).
//
// The copy is the type's own copy: every value member is copied, containers
// with their elements. Members held through std::shared_ptr stay shared
// between source and copy (that is how a type says "shared"); raw pointers
// are copied as pointers. Types meant for Clone hold values only.
#include <memory>
#include <type_traits>

namespace quorvel::shell {

class ObjectCopier {
public:
    // Null in, null out; otherwise a new object equal to *source.
    template <typename T>
    static std::unique_ptr<T> Clone(const T* source) {
        static_assert(std::is_copy_constructible_v<T>, "The type must be serializable.");
        if (source == nullptr) return nullptr;
        return std::make_unique<T>(*source);
    }
};

}  // namespace quorvel::shell
