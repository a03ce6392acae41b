#pragma once
// Named sorting layers, drawn in list order (the first is furthest back).
// Within a layer, drawables draw by `sortingOrder`, then in hierarchy order.
// The list starts as "Background", "Default", "Enemy", "Hero", "Effect", "UI",
// "Cover"; an unknown name sorts as "Default" (with one warning per name).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // Replaces the list (an empty list restores the default one).
    static void Set(std::vector<std::string> names);
    static void Reset();
    // Position of the layer in the list; "Default"'s position for unknown names.
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
    // Changes each time the list is set.
    static uint64_t Version();
};

}  // namespace engine
