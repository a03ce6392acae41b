/*
 * Adds the knight's own passive shot, skills and damage figure to the shared hero behaviour. Each
 * skill first checks that its definition exists, then runs the base version; skills 1 and 3 switch
 * on their effect objects partway through the clip, while skill 2 acts at once.
 */
#include "heroes/main/MainHeroKnight.h"

#include "battle/CastleIngameController.h"
#include "engine/GameObject.h"
#include "heroes/projectiles/Hero1Skill3Controll.h"

namespace quorvel::heroes {

void MainHeroKnight::DoPassive() {
    FireProjectile(_passiveBulletPrefab.empty() ? bulletPrefab : _passiveBulletPrefab, attackDirection, 6);
}

void MainHeroKnight::UsedSkill1(engine::Vector2 direction) {
    if (!SkillDef(1)) return;
    MainHeroIngameController::UsedSkill1(direction);
    // The wait is the clip length over 1.5: a 1.5 s clip gives 1 s, and a missing clip gives no
    // delay.
    Invoke(
        [this] {
            if (!skill1Control) return;
            skill1Control->SetHeroData(_skill1Data);
            skill1Control->gameObject()->SetActive(true);
            skill1Control->AttachEnemy();
            Invoke([this] { skill1Control->gameObject()->SetActive(false); }, 3);
        },
        ClipDuration(_skill1Asset) / 1.5f);
}

void MainHeroKnight::UsedSkill2() {
    auto skill = SkillDef(2);
    if (!skill) return;
    MainHeroIngameController::UsedSkill2();
    if (auto* castle = battle::CastleIngameController::GetInstance()) castle->UsedSkillSupport(*skill, *_skill2Data);
    UsedSkillBulfActive(*skill);
}

void MainHeroKnight::UsedSkill3(engine::Vector2 direction) {
    if (!SkillDef(3)) return;
    MainHeroIngameController::UsedSkill3(direction);
    Invoke(
        [this] {
            if (!skill3Control) return;
            // ShowListCollider2dSkill starts its coroutine only on an active object, so the
            // switch-on comes first.
            skill3Control->gameObject()->SetActive(true);
            skill3Control->SetHeroData(_skill3Data);
            skill3Control->ShowListCollider2dSkill();
        },
        ClipDuration(_skill3Asset) / 1.5f);
}

int64_t MainHeroKnight::GetDPSHero() {
    // With an expected hit of 100, a passive term of 60 and a rate of 2, the figure is 320.
    return PublishDPS("Knight DPS:", (static_cast<double>(ExpectedHit()) + PassiveTerm(3)) * _heroDataModel->atkRate);
}

}  // namespace quorvel::heroes
