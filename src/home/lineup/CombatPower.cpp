/*
 * Reduces a hero's stats to one power number, adds these up for the main hero and the castle's
 * allies, and moves a shown total towards a new one. Team reads the stored castle row, so it needs
 * no line-up page.
 */
#include "home/lineup/CombatPower.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/CastleManager.h"
#include "data/CastleDBModel.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "shell/GameSession.h"

namespace quorvel::home {

float CombatPower::Raw(data::HeroData& hero) {
    return Formula(hero.GetHeroDamage(), hero.GetHeroAtkRate(), hero.GetHeroCritRate(), hero.GetHeroCrit(),
                   hero.GetHeroArmor(), hero.GetHeroBlood());
}

// Damage 100, rate 2, critRate 50, crit 100, armor 20 and blood 300 give a body of 600 and a crit
// factor of 1.5, so 180000. The floor of 1 keeps zero blood from wiping out the damage part.
float CombatPower::Formula(float damage, float rate, float critRate, float crit, float armor, float blood) {
    const float body = std::max(1.0f, (armor * 0.05f + 1.0f) * blood);
    return damage * rate * (critRate / 100.0f * crit / 100.0f + 1.0f) * body;
}

int64_t CombatPower::Of(data::HeroData& hero) {
    const float raw = Raw(hero);
    // Casting NaN or infinity to an integer is undefined in C++, so such a result counts as 0.
    if (!std::isfinite(raw)) return 0;
    return static_cast<int64_t>(std::trunc(raw));
}

int64_t CombatPower::Team() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    if (!dm || !dm->playerData) return 0;
    int64_t sum = 0;
    if (auto main = dm->GetMainHero()) {
        data::HeroData data;
        data.SetHeroModel(main);
        sum += Of(data);
    }
    auto* castle = battle::CastleManager::GetInstance();
    castle->GetCastleData();
    const data::CastleDBModel* row = castle->curCastleDBModel.get();
    if (!row) return sum;
    for (int index : {row->leftHero1, row->rightHero1, row->leftHero2, row->rightHero2}) {
        if (index <= 0) continue;
        if (auto ally = dm->playerData->GetAlliesHeroWithID(index)) {
            data::HeroData data;
            data.SetAlliesHeroModel(ally);
            sum += Of(data);
        }
    }
    return sum;
}

void TeamCpCounter::Start(int64_t from, int64_t to) {
    shown_ = from;
    target_ = to;
    const int64_t change = to - from;
    // From 0 to 105 the step is 10, and the eleventh step lands on 105. Changes below 10 would
    // divide to 0 and never arrive, hence the minimum of 1.
    const int64_t size = std::max<int64_t>(1, std::llabs(change) / 10);
    step_ = change < 0 ? -size : size;
}

bool TeamCpCounter::Step() {
    if (shown_ == target_) return false;
    const int64_t next = shown_ + step_;
    // The test follows the sign of the step, so a falling total stops at its target too.
    const bool reached = step_ > 0 ? next >= target_ : next <= target_;
    shown_ = reached ? target_ : next;
    return shown_ != target_;
}

}  // namespace quorvel::home
