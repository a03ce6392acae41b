#include "data/EnemyModel.h"

void EnemyModel::CopyByOther(const EnemyModel& other) {
    const float keepReplay = replayValue;
    *this = other;
    replayValue = keepReplay;
}
