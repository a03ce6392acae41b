#pragma once
// The castle of the running battle: built from the player's castle row and
// heroes, it places the main hero and up to four allies one after the other,
// then switches the wave spawner on. It holds the hit points, armour and
// regeneration, raises its one shield when low, runs the lava trap of high
// castle levels, takes the blows enemies deal and decides defeat.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "battle/CastleManager.h"
#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class IAllySlot;
class IEnemyProjectile;
class IMainHeroSlot;

class CastleIngameController : public engine::Component {
public:
    // The castle of the running battle; null outside a battle.
    static CastleIngameController* GetInstance() { return engine::SceneInstance<CastleIngameController>::Get(); }

    // Maximum hit points of this battle (after the zone-run bonus).
    float blood = 0;
    float curBlood = 0;
    // Maximum before the zone-run bonus: the shield threshold and IsCastleHPDown use it.
    float maxCastleBlood = 0;
    // The main hero's armour plus the castle row's.
    float armor = 0;
    // The main hero's support skill's armour bonus while it lasts.
    float armorBulf = 0;
    // Regeneration from the heroes (at most 100) and the support skill's (at most 50).
    float regainBuff = 0;
    float regainBuffSkill = 0;
    int supportBlood = 0;
    // Game time since the last regeneration, in ticks (one a second).
    int64_t counterTime = 0;
    // True in the tutorial and the trial: the preset castle, and the castle
    // keeps at least 100 hit points; allies' buffs are not passed on.
    bool isTutorial = false;
    bool isImmortal = false;
    // The shield is up now; it rises once per battle.
    bool isShielded = false;
    bool isUsedShield = false;
    bool isGameOver = false;
    bool isFinishLoad = false;

    // The hero slots: the main hero's, and the allies' in slot order
    // 1 leftHero1, 2 rightHero1, 3 leftHero2, 4 rightHero2.
    IMainHeroSlot* mainHero = nullptr;
    std::array<IAllySlot*, 4> allies{};
    // The slot objects, shown or hidden as the line-up fills them.
    std::array<engine::GameObject*, 4> allySlotObjects{};
    engine::GameObject* mainHeroSlotObject = nullptr;

    // This battle's castle (a private copy) and the level row in use.
    CastleModel curCastleModel;
    std::shared_ptr<CastleLevelupModel> castleLevelRow;
    int castleLevel = 1;
    std::map<int, std::shared_ptr<data::CharacterModel>> listSupportHero;
    std::shared_ptr<data::CharacterModel> mainHeroModel;
    // The main hero's stats: the player's own, or the preset's private copy.
    std::shared_ptr<data::HeroData> mainHeroData;

    engine::GameObject* castleShield = nullptr;
    engine::GameObject* castleLarva = nullptr;
    // The spawner's object, inactive until the heroes are placed.
    engine::GameObject* enemyWaveManager = nullptr;
    engine::ui::Image* imgHeath = nullptr;
    engine::ui::Text* lblBlood = nullptr;
    engine::ui::Image* imgCastleTakeDmg = nullptr;
    // The wall's looks by damage: intact, cracked, broken.
    std::array<engine::GameObject*, 3> wallStates{};
    // Shown where a hero arrives (a template name; empty for none).
    std::string showHeroParticle;
    // Skips the waits of the hero entrance (set by zone runs after their first stage).
    bool fastLoad = false;
    // Builds the castle when it starts (tests set it false and call Build).
    bool buildOnStart = true;

    bool IsCastleHPDown() const { return curBlood < maxCastleBlood; }
    float GetBloodPecent() const { return blood > 0 ? curBlood / blood * 100.0f : 0.0f; }
    float GetCurrentBloodRate() const { return blood > 0 ? curBlood / blood : 0.0f; }
    float GetCurCastleBlood() const { return curBlood; }
    // Makes the castle level's row the row in use; the main hero's hit points plus the row's.
    float GetCastleBlood();

    // Loads the castle, the line-up and the hero stats, then starts placing the heroes.
    void Build();
    void SetCurrentBlood(float value);

    // One enemy blow; loses the battle when the hit points fall below 0.
    void EnemyAttack(float damage, float stun);
    // An enemy projectile's hit: the blow, then its stun and damage over time.
    void EnemyAttack(const IEnemyProjectile& enemyBullet);
    // `damage` per second for `time` seconds of play, never below 0.
    void CastleDPSDamage(float damage, float time);
    void HealFromHero(float bloodPecent);
    // Extra regeneration per second, at most 50, replacing the old value.
    void IncreaseAdditionRegenHP(float value);
    void RemoveAdditionRegenHP();
    // The extra regeneration per second in force.
    float AdditionRegen() const { return additionRegen_; }
    void UsedSkillSupport(const data::SkillModel& skill, const data::HeroDataModel& heroData);
    void SetBuffForAllies(const data::SkillModel& skill);
    void StunAllHero(float time);
    void TiedUpHero(float time);
    void BulfFromAlly(const data::SkillModel& skill);
    void SkillBulfActiveFromAllies(const data::SkillModel& skill);
    void ResetWarningImage();

    // The damage an enemy blow deals after the global buff and the armour.
    float BlowDamage(float damage) const;
    // Shield seconds for a castle level (0: none) and the lava trap's share per second.
    static float ShieldSeconds(int level);
    static float LavaShare(int level);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine LoadHeroes();
    void PlaceMainHero();
    void PlaceAlly(int key);
    void FinishLoad();
    void ComputeBloodAndArmor();
    void Defeat();
    void AfterHit();
    engine::Routine Shield(float seconds);
    engine::Routine LavaTrap();
    engine::Routine DamageOverTime(float damage, float time);
    engine::Routine SkillBuffReset(float seconds);
    engine::Routine Blink();
    void ShowArrival(engine::GameObject* slot);
    void ShowWallState();

    float additionRegen_ = 0;
    bool isCastleBlinking_ = false;
    bool shakeGuard_ = false;
    engine::RoutineHandle skillBulfRoutine_;
    engine::RoutineHandle lavaRoutine_;
    // Ally stat blocks computed here when a slot has no hero object to ask.
    std::map<int, std::shared_ptr<data::HeroData>> allyData_;
};

}  // namespace quorvel::battle
