/*
 * Adds a kill-driven damage bonus and three skills to the shared hero logic. Once the hero is set,
 * a coroutine waits for the wave manager and subscribes to its kill signal; each kill recomputes
 * the bonus, which the shared normal shot copies into the stat block. Skill effects are delayed
 * calls timed from the clip length, so they follow the cast.
 */
#include "heroes/main/MainHeroCrimsonKnight.h"

#include <algorithm>

#include "battle/CastleIngameController.h"
#include "battle/EnemyWaveManager.h"
#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "heroes/projectiles/HeroSkillControll.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void MainHeroCrimsonKnight::SetMainHero(std::shared_ptr<CharacterModel> hero) {
    // The base call comes first because it sets CurHero, which SkillDef reads.
    MainHeroIngameController::SetMainHero(hero);
    auto skill = SkillDef(2);
    if (skill && CurHero->evolutionLevel >= skill->characterEvolution) StartCoroutine(WaitForSpawner());
}

// The wave manager may not exist yet when the hero is set, so it is looked for once a second.
engine::Routine MainHeroCrimsonKnight::WaitForSpawner() {
    while (!battle::EnemyWaveManager::GetInstance()) co_await engine::WaitSeconds(1);
    auto* spawner = battle::EnemyWaveManager::GetInstance();
    // The Ref lets OnDestroy skip the disconnect when the manager has gone first.
    spawner_ = spawner;
    killToken_ = spawner->OnEnemyKill.Connect([this] { OnEnemyKill(); });
}

void MainHeroCrimsonKnight::OnEnemyKill() {
    auto skill = SkillDef(2);
    auto* spawner = battle::EnemyWaveManager::GetInstance();
    if (!skill || !spawner) return;
    // Computed afresh from the total kills, not added up. With bonus 2, upgrade 0.5, level 4, 30
    // kills and a stack limit of 20 it is (2 + 2) x 20 = 80.
    bonusDamage = (skill->bonusDamageKill + skill->bonusDamageKillUpgrade * skill->level) *
                  static_cast<float>(std::min(spawner->numbEnemyKill, skill->maxStack));
}

void MainHeroCrimsonKnight::OnDestroy() {
    if (auto* spawner = dynamic_cast<battle::EnemyWaveManager*>(spawner_.get()))
        spawner->OnEnemyKill.Disconnect(killToken_);
}

void MainHeroCrimsonKnight::DoPassive() {
    FireProjectile(_passiveBulletPrefab.empty() ? bulletPrefab : _passiveBulletPrefab, attackDirection, 6);
}

void MainHeroCrimsonKnight::UsedSkill1(engine::Vector2 direction) {
    // Checked before the base call, so a missing skill starts neither the clip nor the effects.
    if (!SkillDef(1)) return;
    MainHeroIngameController::UsedSkill1(direction);
    Invoke(
        [this] {
            if (skill1Control) {
                skill1Control->gameObject()->SetActive(true);
                Invoke([this] { skill1Control->gameObject()->SetActive(false); }, 3);
            }
            if (auto* obj = SpawnSkillCopy(skill1Prefabs, MuzzlePosition()))
                if (auto* b = obj->GetComponent<BulletPlayerNormal>()) {
                    // The projectile goes straight up whatever the aim was.
                    b->SetDirection({0, 1, 0});
                    b->SetHeroDataModel(_skill1Data);
                }
        },
        ClipDuration(_skill1Asset) / 2);
}

void MainHeroCrimsonKnight::UsedSkill2() {
    MainHeroIngameController::UsedSkill2();
    if (auto skill = SkillDef(2))
        if (auto* castle = battle::CastleIngameController::GetInstance())
            castle->UsedSkillSupport(*skill, *_skill2Data);
    Invoke([this] { SpawnSkillCopy(skill2Prefabs, transform().position()); }, ClipDuration(_skill2Asset) / 2);
}

void MainHeroCrimsonKnight::UsedSkill3(engine::Vector2 direction) {
    if (!SkillDef(3)) return;
    MainHeroIngameController::UsedSkill3(direction);
    // Dividing by 1.5 starts the blasts two thirds into the clip: at 1 s of a 1.5 s clip.
    Invoke(
        [this] {
            if (skill3Prefabs) skill3Prefabs->SetActive(true);
            StartCoroutine(Blasts());
        },
        ClipDuration(_skill3Asset) / 1.5f);
}

engine::Routine MainHeroCrimsonKnight::Blasts() {
    auto* sound = shell::SoundManager::GetInstance();
    sound->PlaySound("FireExplosion5", 1);
    co_await engine::WaitSeconds(0.15f);
    if (auto skill = SkillDef(3))
        if (auto* castle = battle::CastleIngameController::GetInstance())
            castle->HealFromHero(skill->GetCastleRegainBuff());
    // Counted from the start of this routine, the hits land at 0.15, 0.35, 0.55, 0.75 and 0.95 s.
    // The sound follows each wait, so with the opening one it plays six times, and the effect
    // object goes off at about 4.15 s.
    for (int i = 0; i < 5; ++i) {
        AreaHit({0, 0}, 8, *_skill3Data);
        co_await engine::WaitSeconds(0.2f);
        sound->PlaySound("FireExplosion5", 1);
    }
    co_await engine::WaitSeconds(3);
    if (skill3Prefabs) skill3Prefabs->SetActive(false);
}

int64_t MainHeroCrimsonKnight::GetDPSHero() {
    return PublishDPS("Crimson DPS:", (static_cast<double>(ExpectedHit()) + PassiveTerm(3)) * _heroDataModel->atkRate);
}

}  // namespace quorvel::heroes
