#pragma once
// Layer names for GameObject::layer (0..31) and layer masks. Layer 0 is
// "Default"; the game names the others it uses with Define.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class PhysicsLayers {
public:
    // Names layer `index` (0..31); false for an index out of range.
    static bool Define(int index, const std::string& name);
    // The layer of that name, or -1.
    static int NameToLayer(const std::string& name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int index);
    // A mask of the named layers (unknown names add nothing).
    static LayerMask GetMask(std::initializer_list<std::string> names);
    static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace engine
