/*
 * Keeps one table of 32 layer names for the whole program, built on first use with two names
 * filled in, and translates between names, indices and mask bits.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

bool PhysicsLayers::Define(int index, const std::string& name) {
    if (index < 0 || index >= 32) return false;
    Names()[static_cast<size_t>(index)] = name;
    return true;
}

int PhysicsLayers::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

std::string PhysicsLayers::LayerToName(int index) {
    if (index < 0 || index >= 32) return "";
    return Names()[static_cast<size_t>(index)];
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string> names) {
    LayerMask m = 0;
    // Default and UI give 1 | 32 = 33.
    for (auto& s : names) m |= Bit(NameToLayer(s));
    return m;
}

}  // namespace engine
