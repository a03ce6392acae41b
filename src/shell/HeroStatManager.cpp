#include "shell/HeroStatManager.h"

namespace quorvel {

HeroStatManager* HeroStatManager::GetInstance() {
    static HeroStatManager instance;
    return &instance;
}

}  // namespace quorvel
