#pragma once
// The state of the running battle.

namespace quorvel::battle {

enum class GameStatus { Idle = 1, Play = 2, Pause = 3, GameOver = 4, Win = 5 };

}  // namespace quorvel::battle
