#pragma once
// The castle of the running battle: its hit points and armour, the blows that
// enemies and their projectiles deal to it, and the hero slots on its wall.
#include <array>

#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace quorvel::battle {

class IAllySlot;
class IEnemyProjectile;
class IMainHeroSlot;

class CastleIngameController : public engine::Component {
public:
    // The castle of the running battle; null outside a battle.
    static CastleIngameController* instance;

    float curBlood = 0;
    float maxCastleBlood = 0;
    float armor = 0;
    // True in the first-battle tutorial: the castle keeps at least 100 hit points
    // and allies' buffs are not passed to the main hero.
    bool isTutorial = false;
    bool isImmortal = false;
    bool isShielded = false;

    // The hero slots: the main hero's, and the allies' in slot order
    // 1 leftHero1, 2 rightHero1, 3 leftHero2, 4 rightHero2.
    IMainHeroSlot* mainHero = nullptr;
    std::array<IAllySlot*, 4> allies{};

    bool IsCastleHPDown() const { return curBlood < maxCastleBlood; }

    // One enemy blow; loses the battle when the hit points fall below 0.
    void EnemyAttack(float damage, float stun);
    // An enemy projectile's hit: the blow, then its stun and damage over time.
    void EnemyAttack(const IEnemyProjectile& enemyBullet);
    void HealFromHero(float bloodPecent);
    // Extra regeneration per second, at most 50, replacing the old value.
    void IncreaseAdditionRegenHP(float value);
    void RemoveAdditionRegenHP();
    void UsedSkillSupport(const data::SkillModel& skill, const data::HeroDataModel& heroData);
    void SetBuffForAllies(const data::SkillModel& skill);
    void StunAllHero(float time);
    void TiedUpHero(float time);
    void BulfFromAlly(const data::SkillModel& skill);
    void SkillBulfActiveFromAllies(const data::SkillModel& skill);

    // The damage an enemy blow deals after the global buff and the armour.
    float BlowDamage(float damage) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float additionRegen_ = 0;
};

}  // namespace quorvel::battle
