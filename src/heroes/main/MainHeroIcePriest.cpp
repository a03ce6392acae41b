/*
 * Delays the priest's shots a little and routes each skill to its own controller. Normal shots
 * still go through the shared shooting handler after the wait. Skill 1 departs from the usual
 * order: the area is created first, and the cast clip plays only when the area calls back.
 */
#include "heroes/main/MainHeroIcePriest.h"

#include "battle/BattleNames.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/skills/MageSkill1Control.h"
#include "heroes/skills/MageSkill2Control.h"
#include "heroes/skills/MageSkill3Control.h"

namespace quorvel::heroes {

void MainHeroIcePriest::SpinAttackEndEvent() { StartCoroutine(DelayedShot()); }

engine::Routine MainHeroIcePriest::DelayedShot() {
    co_await engine::WaitSeconds(engine::Random::SharedRange(0.02f, 0.07f));
    if (!bulletStartParticle.empty() && engine::Templates::Exists(bulletStartParticle)) {
        auto& pools = engine::PoolManager::Get();
        if (auto* fx = pools.Spawn(battle::pools::kBullet, bulletStartParticle, MuzzlePosition())) pools.Despawn(fx, 1);
    }
    // Aim and turn count are read here, after the wait, so a new aim set in the meantime is the
    // one used.
    MainHeroIngameController::SpinAttackEndEvent();
}

void MainHeroIcePriest::UsedSkill1(engine::Vector2 direction) {
    if (!skill1Ready) return;
    auto skill = SkillDef(1);
    if (!skill) return;
    // Each cast gets its own block, so a later refill of _skill1Data does not change an area
    // already placed.
    auto block = std::make_shared<HeroDataModel>();
    block->GetDataFromSkill(*skill, CurHero);
    // Here direction is a world position, not a heading. A length below 0.00001 means no point was
    // chosen: the area then appears at the muzzle and ShowAoeSkillData is not called.
    bool noPoint = direction.x * direction.x + direction.y * direction.y < 1e-10f;
    engine::Vector3 at = noPoint ? MuzzlePosition() : engine::Vector3{direction.x, direction.y, 0};
    auto* obj = SpawnSkillCopy(skill1Prefabs, at);
    auto* area = obj ? obj->GetComponent<MageSkill1Control>() : nullptr;
    if (!area) return;
    // The area may strike after the hero is gone: it then plays no cast.
    area->SetAoeSkillData(block, [hero = engine::Ref<MainHeroIcePriest>(this)] {
        if (auto* h = hero.get()) h->UsedSkill1Anim();
    });
    if (!noPoint) area->ShowAoeSkillData();
}

void MainHeroIcePriest::UsedSkill2() {
    // The volley gets the hero before the clip starts, in case the clip triggers it.
    if (skill2Controll) skill2Controll->mainHero = CurHero;
    MainHeroIngameController::UsedSkill2();
}

void MainHeroIcePriest::UsedSkill3(engine::Vector2 direction) {
    MainHeroIngameController::UsedSkill3(direction);
    if (skill3Controll) skill3Controll->SetMainHero(CurHero, nullptr);
}

int64_t MainHeroIcePriest::GetDPSHero() {
    double d = _heroDataModel->damage;
    // With damage 100, no critical part and a rate of 1.5 this is (200 + 100) x 1.5 = 450.
    return PublishDPS("Priest DPS:", (2 * d + static_cast<double>(ExpectedHit())) * _heroDataModel->atkRate);
}

}  // namespace quorvel::heroes
