/*
 * Launches volleys of pooled orbs and applies an area hit where each one lands. StartUsedSkill
 * shows the launch glow; UsedSkill or EndUsedSkill hides it, builds a data block and passes it to
 * LaunchOrbs, which starts one OrbFlight per orb. The volley shares that block, and each flight
 * holds its own shared_ptr to it, so it lives until the last landing.
 */
#include "heroes/skills/MageSkill2Control.h"

#include <cmath>
#include <numbers>

#include "battle/BattleNames.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/pool/PoolManager.h"
#include "heroes/HeroBattle.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void MageSkill2Control::Start() {
    if (startSkillObj) startSkillObj->SetActive(false);
}

void MageSkill2Control::StartUsedSkill() {
    if (startSkillObj) startSkillObj->SetActive(true);
}

void MageSkill2Control::UsedSkill(const SkillModel& skill) {
    if (startSkillObj) startSkillObj->SetActive(false);
    auto block = std::make_shared<HeroDataModel>();
    // Without a hero the block keeps its default values, and the orbs still fly.
    if (mainHero) block->GetDataFromSkill(skill, mainHero);
    shell::SoundManager::GetInstance()->PlaySound("IceExplosion", 1);
    LaunchOrbs(7, block);
}

void MageSkill2Control::EndUsedSkill() {
    if (startSkillObj) startSkillObj->SetActive(false);
    auto block = std::make_shared<HeroDataModel>();
    if (mainHero && mainHero->skillList.size() > 1) block->GetDataFromSkill(*mainHero->skillList[1], mainHero);
    LaunchOrbs(10, block);
}

void MageSkill2Control::LaunchOrbs(int count, const std::shared_ptr<HeroDataModel>& block) {
    if (!gameObject()->activeInHierarchy() || !listRandomPos || listRandomPos->childCount() < 2) return;
    if (bulletPrefab.empty() || !engine::Templates::Exists(bulletPrefab)) return;
    engine::Vector3 from = startSkillObj ? startSkillObj->transform().position() : transform().position();
    for (int i = 0; i < count; ++i) {
        int k = engine::Random::SharedRange(0, listRandomPos->childCount() - 1);
        engine::Vector3 to = listRandomPos->GetChild(k)->transform().position();
        auto* orb = engine::PoolManager::Get().Spawn(battle::pools::kBullet, bulletPrefab, from);
        if (!orb) continue;
        // A pooled orb may come back at the 0.8 scale its last flight ended with, so its size is
        // reset.
        orb->transform().localScale = engine::Vector3::One();
        StartCoroutine(OrbFlight(orb, from, to, block));
    }
}

// Flight time is distance over speed, so 30 units take 2 s. The orb is looked up through its Ref
// each frame; if it goes in mid-flight, the timing runs on and the burst and the hit still happen
// at the target.
engine::Routine MageSkill2Control::OrbFlight(engine::Ref<engine::GameObject> orb, engine::Vector3 from,
                                             engine::Vector3 to, std::shared_ptr<HeroDataModel> block) {
    float t = (to - from).Length() / 15.0f;
    // The -90 points the orb's up axis along its path: flying straight right, atan2 gives 0 and
    // the rotation is -90.
    if (auto* o = orb.get())
        o->transform().localRotation = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float> - 90;
    float elapsed = 0;
    while (elapsed < t) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // Clamped so that a long last frame puts the orb exactly on the target and not beyond it.
        float f = t > 0 ? std::min(1.0f, elapsed / t) : 1;
        if (auto* o = orb.get()) {
            o->transform().SetPosition(from + (to - from) * f);
            // Shrinks from 1 to 0.8 along the way; halfway, f = 0.5 gives 0.9.
            float s = 1 + (0.8f - 1) * f;
            o->transform().localScale = {s, s, s};
        }
    }
    auto& pools = engine::PoolManager::Get();
    if (auto* o = orb.get()) pools.Despawn(o);
    if (!exploxePRefab.empty() && engine::Templates::Exists(exploxePRefab))
        if (auto* fx = pools.Spawn(battle::pools::kBullet, exploxePRefab, to)) StartCoroutine(Explosion(fx));
    shell::SoundManager::GetInstance()->PlaySound("IceExplosion", 1);
    AreaHit({to.x, to.y}, block->atkRange, *block);
}

// Swells the effect from 1 to 1.2 over 2 s, passing 1.1 after one second, then returns it to the
// pool if it still exists.
engine::Routine MageSkill2Control::Explosion(engine::Ref<engine::GameObject> fx) {
    float elapsed = 0;
    while (elapsed < 2) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        if (auto* o = fx.get()) {
            float s = 1 + 0.2f * std::min(1.0f, elapsed / 2);
            o->transform().localScale = {s, s, s};
        }
    }
    if (auto* o = fx.get()) engine::PoolManager::Get().Despawn(o);
}

}  // namespace quorvel::heroes
