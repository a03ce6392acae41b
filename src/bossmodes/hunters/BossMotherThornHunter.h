#pragma once
// The mother thorn of the boss-hunter fight. It never walks: it stands on one
// of the scene's boss positions and fires fans of thorns at the castle, and
// 10 s after its skill loop starts it runs its three skills in turn: a double
// fan, tying up the main hero, a clutch of eggs. After the third it vanishes
// for 4 s, comes back on another position and uses its next bonus skill, at
// once or as a channel the heroes can break.
#include <string>

#include "bossmodes/hunters/CastingHunter.h"
#include "enemies/bosses/ThornMoves.h"

namespace quorvel::bossmodes {

class BossMotherThornHunter : public enemies::ThornMoves<CastingHunter> {
public:
    void EnemyDie(engine::Vector2 direction) override;
    void SetBossPos(const std::vector<engine::Vector2>& positions) override;
    void EnemyHadStun() override;
    engine::Routine BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime) override;

    void ShowBossAfterInvisible();
    void UsedSkillBonus();
    void BeComeNormal() override;
    // Moves to another of the boss positions (it stays when there is one).
    void TakeUpPosition();
    bool IsHidden() const { return hidden_; }

protected:
    engine::Routine BossUsedSkill() override;
    void SetHidden(bool hidden) override;
    void Voice(const char* sound) override { Sound(sound); }
    bool EggsNeedTheBoss() const override { return true; }
    void OnEggsLaid() override { Sound("thorn eggs"); }

private:
    engine::Routine UsedSkillBonus1(data::SkillModel skill);
    engine::Routine UsedSkillBonus2(data::SkillModel skill);
    engine::Routine UsedSkillShield(data::SkillModel skill);
    engine::Routine UsedSkillLaser(data::SkillModel skill) override;

    bool hidden_ = false;
};

}  // namespace quorvel::bossmodes
