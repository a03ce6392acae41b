/*
 * Hands out one shared damage counter, built on the first call.
 */
#include "shell/devtools/HeroStatManager.h"

namespace quorvel::ui {

HeroStatManager& HeroStatManager::GetInstance() {
    static HeroStatManager manager;
    return manager;
}

}  // namespace quorvel::ui
