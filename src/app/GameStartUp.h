#pragma once
// The run of the game above the engine: which managers start, in which order,
// and how the data layer reaches the subsystems built on it. The data layer
// only offers hooks; this is the one place that fills them.
namespace quorvel::app {

class GameStartUp {
public:
    // Plugs the subsystems' managers into the data layer's start-up, reset
    // and lookup hooks. Safe to call again; every call sets the same hooks.
    static void Install();
};

}  // namespace quorvel::app
