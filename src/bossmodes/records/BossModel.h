#pragma once
// One star level of a hunter boss: its stats, the refunds of a win, the hit
// points its waves draw from, how many bonus skills it draws and the chances
// of a prize after a win.
#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::bossmodes {

class BossModel {
public:
    int bossLevel{};
    float speed{}, extraHighSpeed{};
    float damage{};
    float atkRate{}, crit{};
    float blood{};
    float slow{}, stun{};
    float armor{};
    float atkRange{}, regain{};
    data::EnemyType enemyType{data::EnemyType::Boss};
    int coinRefund{};
    int gemRefund{};
    float trueBlood{}, enemyZoneValue{1.0f}, trueDamage{};
    float minWaveBlood{}, maxWaveBlood{};
    int numbSkill{};
    float commonPrizeRate{}, rarePrizeRate{}, epicPrizeRate{}, legendDaryPrizeRate{};

    // Every member but the four prize rates, which stay 0 in a copy (the
    // copy's only user, boss PvP, pays no prize).
    void CopyFromOther(const BossModel& other);
};

}  // namespace quorvel::bossmodes

QUORVEL_JSON_FIELDS(quorvel::bossmodes::BossModel,
                    QJF(bossLevel) QJF(speed) QJF(extraHighSpeed) QJF(damage) QJF(atkRate) QJF(crit) QJF(blood)
                        QJF(slow) QJF(stun) QJF(armor) QJF(atkRange) QJF(regain) QJF(enemyType) QJF(coinRefund)
                            QJF(gemRefund) QJF(trueBlood) QJF(enemyZoneValue) QJF(trueDamage) QJF(minWaveBlood)
                                QJF(maxWaveBlood) QJF(numbSkill) QJF(commonPrizeRate) QJF(rarePrizeRate)
                                    QJF(epicPrizeRate) QJF(legendDaryPrizeRate))
