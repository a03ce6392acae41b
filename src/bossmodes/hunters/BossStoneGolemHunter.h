#pragma once
// The stone golem of the boss-hunter fight. It walks at the castle, stops
// every 4 s to throw a big stone, and 5 s after each throw uses the next of
// its skills: laser eyes, a heavier stone that stuns the heroes, a shield. At
// the castle it strikes for 10 s, then leaps back to a boss position and uses
// its next bonus skill, at once or as a channel the heroes can break.
#include "bossmodes/hunters/CastingHunter.h"
#include "enemies/bosses/GolemMoves.h"

namespace quorvel::bossmodes {

class BossStoneGolemHunter : public enemies::GolemMoves<CastingHunter> {
public:
    static constexpr float kCastleSeconds = 10;

    BossStoneGolemHunter() { timeDelay2Attack = 4; }

    void OnBecameVisible() override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyMove() override;
    void EnemyDie(engine::Vector2 direction) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The shield and heal of all: the shared work, then back to normal.
    engine::Routine BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime) override;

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
    void OnStoneThrown() override { Sound("golem throw"); }
    void OnShieldUp() override { Sound("boss shield"); }
    void OnShieldDown() override { RestartNormal(); }
    void Walking();
    bool leaping_ = false;
};

}  // namespace quorvel::bossmodes
