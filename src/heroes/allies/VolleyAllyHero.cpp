/*
 * Spawns the skill's projectiles from a coroutine, salvo by salvo, using the base class's prefab
 * and muzzle. Normal attacks are left to the base.
 */
#include "heroes/allies/VolleyAllyHero.h"

#include "battle/BattleNames.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void VolleyAllyHero::DoSkillEffect(bool) { StartCoroutine(DoSkill()); }

engine::Routine VolleyAllyHero::DoSkill() {
    auto skill = Skill();
    if (!skill || bulletPrefab.empty() || !engine::Templates::Exists(bulletPrefab)) co_return;
    // Built once from the skill and shared by the whole volley, so its bullets carry skill stats
    // instead of the ally's normal ones.
    auto block = std::make_shared<HeroDataModel>();
    block->GetDataFromSkill(*skill, curHero);
    float speed = _heroData->GetBulletSpeed();
    for (int salvo = 0; salvo < 4; ++salvo) {
        // Skipping the wait before the first salvo puts the four at about 0, 0.2, 0.4 and 0.6 s.
        if (salvo > 0) co_await engine::WaitSeconds(0.2f);
        for (auto& dir : _passiveDirect) {
            auto* obj = engine::PoolManager::Get().Spawn(battle::pools::kBullet, bulletPrefab, MuzzlePosition());
            auto* bullet = obj ? obj->GetComponent<BulletPlayerNormal>() : nullptr;
            if (!bullet) continue;
            bullet->SetDirectionWithSpeed(dir, speed);
            bullet->SetHeroDataModel(block);
            shell::SoundManager::GetInstance()->PlaySoundShoot(curHero.get(), &transform());
        }
    }
}

}  // namespace quorvel::heroes
