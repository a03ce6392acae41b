/*
 * Demangles a type's name and strips the namespaces in front, falling back to the raw name when
 * demangling fails.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop namespaces (but not the ones inside template arguments).
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char ch = full[i];
        if (ch == '<') ++depth;
        if (ch == '>') --depth;
        // The last "::" outside angle brackets wins: "engine::Box<engine::Item>" becomes
        // "Box<engine::Item>".
        if (depth == 0 && ch == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace engine
