#pragma once
// The mother thorn of the boss-hunter fight. It never walks: it stands on one
// of the scene's boss positions and fires fans of thorns at the castle, and
// 10 s after its skill loop starts it runs its three skills in turn: a double
// fan, tying up the main hero, a clutch of eggs. After the third it vanishes
// for 4 s, comes back on another position and uses its next bonus skill, at
// once or as a channel the heroes can break.
#include <string>

#include "bossmodes/hunters/EnemyBossHunter.h"

namespace quorvel::bossmodes {

class BossMotherThornHunter : public EnemyBossHunter {
public:
    static constexpr float kVanishSeconds = 4;

    std::string thornBossSpawnEffect;
    int curPos = -1;
    engine::GameObject* thornBulletPos = nullptr;
    engine::GameObject* skill1BulletPosLeft = nullptr;
    engine::GameObject* skill1BulletPosRight = nullptr;
    std::string thornBulletPrefab;
    std::string thornEnemyPrefab;
    std::string thornEggPrefab;
    engine::GameObject* thornEgg = nullptr;
    float counterTimeSkill = 10;

    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyDie(engine::Vector2 direction) override;
    void SetBossPos(const std::vector<engine::Vector2>& positions) override;
    void EnemyHadStun() override;
    engine::Routine BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillSumonEnemy(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillSumonMiniBoss(data::SkillModel skill, float delayTime) override;
    engine::Routine BossChannelsSkill(data::SkillModel skill) override;
    void OnChannelsSucces() override;
    void OnChannelsFail() override;

    void ShowBossAfterInvisible();
    void UsedSkillBonus();
    void BeComeNormal();
    // Moves to another of the boss positions (it stays when there is one).
    void TakeUpPosition();
    bool IsHidden() const { return hidden_; }

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill3();
    engine::Routine UsedSkillBonus1(data::SkillModel skill);
    engine::Routine UsedSkillBonus2(data::SkillModel skill);
    engine::Routine UsedSkillShield(data::SkillModel skill);
    engine::Routine UsedSkillLaser(data::SkillModel skill);
    engine::Routine Wrapper(std::string clip, std::function<void()> work);
    void RestartLoops();
    void Fan(engine::GameObject* from, float xStep, float xStart);
    void SetHidden(bool hidden);

    bool hidden_ = false;
};

}  // namespace quorvel::bossmodes
