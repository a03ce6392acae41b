#pragma once
// The stone golem of the boss-hunter fight. It walks at the castle, stops
// every 4 s to throw a big stone, and 5 s after each throw uses the next of
// its skills: laser eyes, a heavier stone that stuns the heroes, a shield. At
// the castle it strikes for 10 s, then leaps back to a boss position and uses
// its next bonus skill, at once or as a channel the heroes can break.
#include <array>
#include <string>

#include "bossmodes/hunters/EnemyBossHunter.h"

namespace quorvel::enemies {
class BossGolemSkill;
}  // namespace quorvel::enemies

namespace quorvel::bossmodes {

class BossStoneGolemHunter : public EnemyBossHunter {
public:
    static constexpr float kThrowPathSeconds = 0.6f + 0.4f + 0.05f + 0.34f;
    static constexpr float kCastleSeconds = 10;

    std::string bulletPrefab;
    engine::GameObject* curBigStone = nullptr;
    std::array<engine::Vector3, 3> listPosAtackNomalPos{};
    engine::GameObject* shieldProtectObj = nullptr;
    enemies::BossGolemSkill* bossGolemSkill = nullptr;
    float counterTimeSkill = 5;
    float timeDelay2Attack = 4;

    void OnBecameVisible() override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyMove() override;
    void EnemyDie(engine::Vector2 direction) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The shield and heal of all: the shared work, then back to normal.
    engine::Routine BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillSumonEnemy(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillSumonMiniBoss(data::SkillModel skill, float delayTime) override;
    engine::Routine BossChannelsSkill(data::SkillModel skill) override;
    void OnChannelsSucces() override;
    void OnChannelsFail() override;

    void UsedSkillBonus();
    void BeComeNormal() override;

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill2();
    engine::Routine BossUsedSkill3();
    engine::Routine BossJumbOutCastle();
    engine::Routine BossResetPos();
    engine::Routine UsedSkillBonus1(data::SkillModel skill);
    engine::Routine UsedSkillBonus2(data::SkillModel skill);
    engine::Routine UsedSkillShield(data::SkillModel skill);
    engine::Routine UsedSkillLaser(data::SkillModel skill) override;
    engine::Routine ThenNormal(engine::Routine work);
    void RestartNormal();
    void RestartSkill();
    void ThrowStone(float damageFactor, float stun);
    void Walking();
    bool leaping_ = false;
};

}  // namespace quorvel::bossmodes
