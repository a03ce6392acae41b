/*
 * Gives the archer's own shots, skills and damage figure on top of the shared hero logic. A normal
 * attack only counts a turn and plays its clip; the arrows leave when the shooting event calls in
 * here. Skills start the shared cast first and release their effect halfway through the clip.
 */
#include "heroes/main/MainHeroArcher.h"

#include <algorithm>

#include "battle/CastleIngameController.h"
#include "engine/GameObject.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void MainHeroArcher::SpinAttackEndEvent() {
    if (!CurHero) return;
    const auto& passive = *CurHero->Passive;
    // With ValueToActive 3 and one event per attack, attacks 4 and 5 fire fans: the fourth resets
    // the turn count and sets countPassive, which the fifth uses up. The fifth already counts as
    // turn 1, so the next pair is 8 and 9.
    if (passive.ActiveType == PassiveActiveType::AfterXShootTurn && _passiveTurnCount >= passive.ValueToActive + 1) {
        DoPassive();
        _passiveTurnCount = 0;
        countPassive += 1;
    } else if (countPassive > 0) {
        DoPassive();
        countPassive = 0;
    } else {
        FireProjectile(bulletPrefab, attackDirection, 0);
    }
}

void MainHeroArcher::DoPassive() {
    // Only x is spread: an aim of x = 2 gives 2, 0.5, -1, 5 and 3.5.
    for (auto& fan : _passiveDirect) FireProjectile(bulletPrefab, {attackDirection.x - fan.x, attackDirection.y}, 0);
}

void MainHeroArcher::UsedSkill1(engine::Vector2 direction) {
    MainHeroIngameController::UsedSkill1(direction);
    auto p = transform().position();
    MoveLookUp({p.x + direction.x, std::max(p.y + direction.y, -2.0f), 0});
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::skill_1_02, 1);
    Invoke(
        [this, direction] {
            if (auto* obj = SpawnSkillCopy(skill1Prefabs, MuzzlePosition()))
                if (auto* b = obj->GetComponent<BulletPlayerNormal>()) {
                    b->SetDirection({direction.x, direction.y, 0});
                    b->SetHeroDataModel(_skill1Data);
                }
        },
        ClipDuration(_skill1Asset) / 2);
}

void MainHeroArcher::UsedSkill2() {
    MainHeroIngameController::UsedSkill2();
    auto skill = SkillDef(2);
    if (skill)
        if (auto* castle = battle::CastleIngameController::GetInstance())
            castle->UsedSkillSupport(*skill, *_skill2Data);
    Invoke([this] { SpawnSkillCopy(skill2Prefabs, transform().position()); }, ClipDuration(_skill2Asset) / 2);
}

int64_t MainHeroArcher::GetDPSHero() {
    // The factor 5 stands for the five arrows of a fan.
    return PublishDPS("Archer DPS:", (static_cast<double>(ExpectedHit()) + PassiveTerm(5)) * _heroDataModel->atkRate);
}

}  // namespace quorvel::heroes
