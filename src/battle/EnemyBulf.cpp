#include "battle/EnemyBulf.h"

namespace quorvel::battle {

EnemyBulf* EnemyBulf::GetInstance() {
    static EnemyBulf instance;
    return &instance;
}

}  // namespace quorvel::battle
