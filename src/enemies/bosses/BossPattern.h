#pragma once
// What the campaign bosses share: three skill clips, the handles of the
// normal attack and the skill routine, the skill in turn, halting and
// walking, throws at the castle, castle hits and laying egg clutches.
#include <string>

#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class BossPattern : public Enemy {
public:
    std::string skill1 = "skill1", skill2 = "skill2", skill3 = "skill3";
    int curskill = 1;

    // Summons a minion through the battle's wave spawner.
    virtual void SummonMinion(const std::string& templateName, float x, float y, int enemyId);
    // The same without a boss: through the campaign's waves, else the boss
    // hunt's endless driver.
    static void SpawnThroughBattle(const std::string& templateName, float x, float y, int enemyId);

protected:
    // Stops the mover (speed 0) / walks again at the definition's speed.
    void Halt();
    void Walk();
    // One castle hit of the definition's damage.
    void CastleHit();
    // A projectile of `templateName` from `from` along `dir` carrying `damage`
    // (a stun of -1 keeps the template's).
    void Throw(const std::string& templateName, engine::Vector3 from, engine::Vector3 dir, float damage,
               float stun = -1);
    // Ten eggs of `eggTemplate` in two rows of five from `eggAt`: egg c of row
    // r lands at (c - 2, y - 3 - r) after 0.2 c s and 0.4 s of flight, shows
    // its hatching look 0.6 s later and, 0.85 s after that, hatches a minion
    // of `minionTemplate` with definition `enemyId`. The eggs hatch whatever
    // becomes of the boss, unless `needsBoss`: then none hatches once it is gone.
    void LayEggs(const std::string& eggTemplate, engine::Vector3 eggAt, const std::string& minionTemplate, int enemyId,
                 bool needsBoss = false);
    // Puts an enemy the boss made (a copy of itself) into the battle's waves.
    static void JoinBattle(battle::IEnemy* enemy);
    // Walking for the bosses that walk: the walk clip follows the current one,
    // sped up to the definition's speed, with foot dust to its step.
    void WalkOn();
    // The clip that follows the current one (looping), or starts at once.
    void QueueLoop(const std::string& clip);
    static void StopHandle(engine::RoutineHandle& h) { h.Stop(); }

    engine::RoutineHandle _attackNormal;
    engine::RoutineHandle _useSkillEnumerator;
};

}  // namespace quorvel::enemies
