#pragma once
// The plain (unqualified) name of a C++ type, for log lines and object names.
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

}  // namespace engine
