/*
 * Copies by whole assignment, so a member added later is copied too, then clears the prize rates.
 */
#include "bossmodes/records/BossModel.h"

namespace quorvel::bossmodes {

void BossModel::CopyFromOther(const BossModel& other) {
    *this = other;
    commonPrizeRate = rarePrizeRate = epicPrizeRate = legendDaryPrizeRate = 0;
}

}  // namespace quorvel::bossmodes
