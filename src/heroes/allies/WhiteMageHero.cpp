/*
 * Checks the castle's health every frame and adds or removes extra regeneration to match,
 * alongside the base's tap handling. Shots aim at the enemy's position rather than its drawn
 * centre.
 */
#include "heroes/allies/WhiteMageHero.h"

#include <algorithm>

#include "battle/CastleIngameController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"

namespace quorvel::heroes {

void WhiteMageHero::Update() {
    SupportHeroInGameController::Update();
    auto* castle = battle::CastleIngameController::GetInstance();
    if (!curHero || !castle) return;
    if (castle->curBlood < castle->maxCastleBlood) {
        // Damage 60 gives 30, while damage 120 is capped at 50. The flag lets the removal run once
        // when the castle is full again, not on every frame.
        castle->IncreaseAdditionRegenHP(std::min(_heroDataModel->damage * 0.5f, 50.0f));
        _isRestoredCastleRegen = false;
    } else if (!_isRestoredCastleRegen) {
        castle->RemoveAdditionRegenHP();
        _isRestoredCastleRegen = true;
    }
}

void WhiteMageHero::FireShot(enemies::Enemy* enemy) {
    ShootAt(enemy->gameObject()->transform().position(), false);
    PlaySoundShoot();
}

void WhiteMageHero::DoSkillEffect(bool) {
    auto skill = Skill();
    if (auto* castle = battle::CastleIngameController::GetInstance(); castle && skill)
        castle->SkillBulfActiveFromAllies(*skill);
}

}  // namespace quorvel::heroes
