/*
 * Copies a whole enemy, then puts back the replayValue it overwrote.
 */
#include "data/EnemyModel.h"

namespace quorvel::data {

void EnemyModel::CopyByOther(const EnemyModel& other) {
    const float keepReplay = replayValue;
    *this = other;
    replayValue = keepReplay;
}

}  // namespace quorvel::data
