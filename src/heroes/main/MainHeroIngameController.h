#pragma once
// The player's main hero on the castle: turns a held touch or the
// auto-attacker's target into an attack clip fitted to the attack rate and a
// projectile at the clip's shooting event; carries the live stat block that
// projectiles, skills and buffs share; applies skills, passives, buffs, stun
// and tie-up, and publishes its damage-per-second figure. The four kinds
// derive from it.
#include <memory>
#include <string>
#include <vector>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "heroes/buffs/TimedStatBlock.h"
#include "heroes/main/MainHeroStatus.h"

namespace engine {
class SkeletonRenderer;
}  // namespace engine

namespace quorvel::heroes {

class HeroWeaponManager;

class MainHeroIngameController : public engine::Component {
public:
    std::shared_ptr<CharacterModel> CurHero;
    std::string bulletPrefab;
    engine::GameObject* bulletStartPos = nullptr;
    engine::GameObject* heroPointLookUp = nullptr;
    engine::Vector3 originalCameraPosition{};
    float shakeAmt = 0;
    std::vector<engine::GameObject*> starObj;
    engine::GameObject* starParent = nullptr;
    engine::SkeletonRenderer* skeletonAnimation = nullptr;
    std::string _atk1Asset = "attack", _idleAsset = "idle";
    std::string _skill1Asset = "skill1", _skill2Asset = "skill2", _skill3Asset = "skill3";
    bool skill1Ready = true, skill2Ready = true, skill3Ready = true;
    bool isUsedSkill = false;
    int _passiveTurnCount = 0;
    float shootInterval = 0.5f;
    double lastShootTime = 0;
    double currentTime = 0;
    engine::GameObject* tiedUpObj = nullptr;
    engine::GameObject* stunObj = nullptr;
    std::shared_ptr<HeroData> _heroData = std::make_shared<HeroData>();
    // The live block; projectiles hold it, not a copy.
    std::shared_ptr<HeroDataModel> _heroDataModel = std::make_shared<HeroDataModel>();
    // The timed stat block of UsedSkillBulf.
    TimedStatBlock _SkillBulf;
    int _weaponId = 0;
    float _idleTime = 0;
    engine::Vector2 attackDirection{};
    std::vector<HeroWeaponManager*> _weapon2Manager;
    std::shared_ptr<HeroDataModel> _skill1Data = std::make_shared<HeroDataModel>();
    std::shared_ptr<HeroDataModel> _skill2Data = std::make_shared<HeroDataModel>();
    std::shared_ptr<HeroDataModel> _skill3Data = std::make_shared<HeroDataModel>();
    float bonusDamage = 0;

    MainHeroStatus CurHeroStatus() const { return _curHeroStatus; }
    void SetCurHeroStatus(MainHeroStatus s) { _curHeroStatus = s; }

    virtual void SetAnimation(const std::string& aniName, float timeScale, bool loop);
    virtual void SetMainHero(const std::shared_ptr<CharacterModel>& hero);
    virtual void SpinAttackEndEvent();
    virtual void DoPassive() {}
    virtual void UsedSkill1(engine::Vector2 direction);
    virtual void UsedSkill2();
    virtual void UsedPassiveSkill(const SkillModel& skill);
    virtual void UsedSkill3(engine::Vector2 direction);
    virtual int64_t GetDPSHero() { return 0; }

    // Auto mode: aims at `enemy`'s position; `direction` is not used.
    void Attack(engine::Vector2 direction, engine::GameObject* enemy);
    void AttachNormal(engine::Vector2 direction);
    void UsedSkill1Anim();
    void UpdateSkillData();
    std::shared_ptr<HeroDataModel> GetSkillData(int skillIndex) const;
    void UsedSkillBulfActive(const SkillModel& skill);
    void UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf);
    void TakeBuff(const SkillModel& skillInfo);
    void TiedUpHero(float time);
    void StunHero(float time);
    void CameraShake();
    void StopShaking();
    void UpdateWeapon();

    std::shared_ptr<CharacterModel> GetCurHero() const { return CurHero; }
    bool GetUsingSkilState() const { return isUsedSkill; }
    bool GetSkill1State() const { return skill1Ready; }
    bool GetSkill2State() const { return skill2Ready; }
    bool GetSkill3State() const { return skill3Ready; }
    // The team-wide passives this hero shares, in the order applied: every ally
    // placed later receives them too.
    const std::vector<const SkillModel*>& TeamPassives() const { return teamPassives_; }
    // The clip's length in seconds (0 without a skeleton or clip).
    float ClipDuration(const std::string& clip) const;
    // The skill definition N (1-3), or null.
    std::shared_ptr<SkillModel> SkillDef(int n) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The plain shot along `attackDirection`; `withBonus` carries `bonusDamage`.
    void NormalShot(bool withBonus);
    // One projectile from the pool at the muzzle along `dir` with the live block.
    void FireProjectile(const std::string& prefab, engine::Vector2 dir, float scale);
    // A fresh, unpooled copy of a skill template at `at`, tagged "Skill".
    engine::GameObject* SpawnSkillCopy(const std::string& prefab, engine::Vector3 at);
    engine::Vector3 MuzzlePosition() const;
    // Publishes a DPS figure: logs it under `label`, stores it in the battle statistics.
    int64_t PublishDPS(const char* label, double dps);
    // The expected hit d + k x (d x c / 100) / 100, single precision.
    float ExpectedHit() const;
    // The passive term factor x d / n, or 0 when the passive has no usable turn count.
    double PassiveTerm(float factor) const;
    void RecomputeInterval();
    void PlaySkillClip(const std::string& clip);
    void MoveLookUp(engine::Vector3 point);

    MainHeroStatus _curHeroStatus = MainHeroStatus::Normal;

private:
    engine::Routine RemoveBulfActive(SkillModel skill);
    engine::Routine EndHold(float time, bool stun);

    std::string lastAnimation_;
    std::vector<const SkillModel*> teamPassives_;
    int64_t tiedUpUntil_ = 0, stunUntil_ = 0;  // game-time ticks
};

}  // namespace quorvel::heroes
