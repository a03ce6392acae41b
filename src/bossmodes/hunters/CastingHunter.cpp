/*
 * Ties the summons and channels of a casting boss to its animation: AfterClip plays the clip,
 * calls the fight's driver and returns the boss to normal, while StartChannel stores the skill
 * that OnChannelsSucces later pays out.
 */
#include "bossmodes/hunters/CastingHunter.h"

#include "bossmodes/hunters/IHunterFight.h"

namespace quorvel::bossmodes {

engine::Routine CastingHunter::BossUsedSkillSumonEnemy(data::SkillModel skill, float) {
    return AfterClip(skill3, [skill] {
        if (auto* driver = IHunterFight::Current()) driver->CastSummonEnemies(skill);
    });
}

engine::Routine CastingHunter::BossUsedSkillSumonMiniBoss(data::SkillModel skill, float) {
    return AfterClip(skill3, [skill] {
        if (auto* driver = IHunterFight::Current()) driver->CastSummonMiniBoss(skill);
    });
}

engine::Routine CastingHunter::BossChannelsSkill(data::SkillModel skill) { return StartChannel(skill); }

void CastingHunter::OnChannelsSucces() { ChannelReward(_curSkillModel); }

void CastingHunter::OnChannelsFail() {
    // Normal comes first, so that the stun is the state left standing.
    BeComeNormal();
    BossStun(5);
}

}  // namespace quorvel::bossmodes
