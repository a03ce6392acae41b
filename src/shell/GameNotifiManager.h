#pragma once
// Flags that tell the home screens to show their new-content badges. Grants
// set them; the screens that show the badges read and clear them.
#include "shell/GameSession.h"

namespace quorvel::shell {

class GameNotifiManager {
public:
    static GameNotifiManager* GetInstance();

    bool changeItem = false;
    bool changeItemRecipe = false;
    bool changeHero = false;
    bool changeAllies = false;
};

}  // namespace quorvel::shell
