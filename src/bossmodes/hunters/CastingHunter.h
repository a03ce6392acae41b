#pragma once
// A hunt boss that summons once its summoning clip has played and channels
// its bonus skills (the mother thorn and the stone golem): a channel the
// heroes let run pays the boss its reward, one they break stuns it for 5 s.
#include "bossmodes/hunters/EnemyBossHunter.h"

namespace quorvel::bossmodes {

class CastingHunter : public EnemyBossHunter {
public:
    engine::Routine BossUsedSkillSumonEnemy(data::SkillModel skill, float delayTime) override;
    engine::Routine BossUsedSkillSumonMiniBoss(data::SkillModel skill, float delayTime) override;
    engine::Routine BossChannelsSkill(data::SkillModel skill) override;
    void OnChannelsSucces() override;
    void OnChannelsFail() override;
};

}  // namespace quorvel::bossmodes
