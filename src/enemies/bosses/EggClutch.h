#pragma once
// A clutch of eggs thrown by a boss. Each egg flies from the throw point to
// its place in 0.4 s (each next egg of a row 0.2 s later); 0.6 s after it
// lands it cracks (its first child shows), 0.85 s later it hatches and goes.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace quorvel::enemies {

struct EggClutch {
    std::string eggTemplate;
    engine::Vector3 from;
    // Egg i of row r lands at x = i - xOffset, y = from.y - 3 - r.
    int rows = 2, perRow = 5, xOffset = 2;
    // Whether the eggs may still hatch (asked on landing and at the hatch):
    // an egg that may not goes at once, and nothing comes out. Empty: always.
    std::function<bool()> mayHatch;
    // What comes out of an egg, at the egg's position.
    std::function<void(engine::Vector3)> hatch;
};

// Lays the clutch; false when there is no egg template of that name. An egg
// that cannot be made ends the clutch with the eggs laid so far.
bool LayEggClutch(const EggClutch& clutch);

}  // namespace quorvel::enemies
