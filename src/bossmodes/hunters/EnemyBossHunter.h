#pragma once
// What the four hunter bosses share: the big hit-point panel of the fight
// scene, the feed of every hero hit into the channel bar (and through it the
// PvP damage counter), the bonus-skill routines (a shield, a fan of thorns, a
// rain of big fireballs, a laser, and the shield, heal, buff and summon
// effects on all enemies) and the rewards of a completed channel (a heal, a
// star-up, a clone).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bossmodes/records/BossHunterModel.h"
#include "data/SkillModel.h"
#include "enemies/bosses/BossPattern.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossChannelsControl;

class EnemyBossHunter : public enemies::BossPattern {
public:
    // Where the fireball rain starts on the driver's spawn grid.
    static constexpr int kFireballFirstCell = 296;
    static constexpr int kFireballLastCell = 311;

    engine::ui::Text* lblBossBlood = nullptr;
    engine::ui::Image* imgBossProgess = nullptr;
    engine::GameObject* protectShield = nullptr;
    std::shared_ptr<BossHunterModel> curBossHunter;
    std::string skill1Bullet;
    engine::GameObject* skill1BulletPos = nullptr;
    std::string skill2Bullet;
    int curBonusSkill = 0;
    engine::GameObject* skillLaser = nullptr;
    std::string skill1Audio;
    BossChannelsControl* bossChannelsControl = nullptr;
    data::SkillModel _curSkillModel;
    std::string bossClone;
    std::string showBossEvolution;
    std::vector<engine::Vector2> bossPos;

    // The panel of the fight scene (the driver hands it over before SetEnemy).
    void SetBossData(engine::ui::Text* lblBlood, engine::ui::Image* imgProgess);
    void SetBossHunterModel(std::shared_ptr<BossHunterModel> boss) { curBossHunter = std::move(boss); }
    // The number as it stands at set-up (up to 7 significant digits) and a full bar.
    void InitBossBlood(float value);
    // The whole number of hit points left and the bar's share.
    void UpdateBossBlood();

    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void SetBossPos(const std::vector<engine::Vector2>& positions) override;
    void AttachByHero(data::HeroDataModel& h, bool isSkill) override;
    void AttachByHero(data::HeroDataModel& h, bool isSkill, float damageBasePercent) override;
    void AttachByHero(data::HeroDataModel& h, engine::Vector2 direction, bool isSkill, bool ignoreFallback) override;

    // The shared bonus skills, each a routine on the boss that first waits `delayTime`.
    engine::Routine BossUsedSkillShield(data::SkillModel skill, float delayTime);
    engine::Routine BossUsedSkillAttack1(data::SkillModel skill, float delayTime);
    engine::Routine BossUsedSkillAttack2(data::SkillModel skill, float delayTime);
    engine::Routine BossUSedSkillLaser(data::SkillModel skill, float delayTime);
    virtual engine::Routine BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime);
    virtual engine::Routine BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime);
    virtual engine::Routine BossUsedSkillBulfAll(data::SkillModel skill, float delayTime);
    virtual engine::Routine BossUsedSkillSumonEnemy(data::SkillModel skill, float delayTime);
    virtual engine::Routine BossUsedSkillSumonMiniBoss(data::SkillModel skill, float delayTime);
    virtual engine::Routine BossChannelsSkill(data::SkillModel skill);
    virtual void OnChannelsSucces() {}
    virtual void OnChannelsFail() {}
    virtual engine::Routine CreateClone(float delay);
    // Back to its own attacks and skill loop after a bonus skill (the bosses
    // that use bonus skills in turn).
    virtual void BeComeNormal() {}

    // The heal reward: half the starting hit points, at most full.
    void BossSkill5Health();
    // The star-up reward: the next star's stats at the same share of hit points.
    void BossIncreaseStarSkill();
    // A copy of this boss (its clones): it drives no panel and feeds no PvP damage.
    virtual bool IsBossClone() const { return false; }
    // The channel threshold: the main hero's DPS x k (5 to 14) x the star factor,
    // at least 200 000.
    static int64_t ChannelThreshold(int64_t mainHeroDps, int k, int star);

protected:
    void Awake() override;
    void OnDestroy() override;
    // Runs bonus skills 1 to 12 in turn (the shared rotation); `direct` is the
    // boss's own way to use the skills that act at once.
    bool NextBonusSkill(data::SkillModel& out);
    // The channel start the two channelling bosses share: after 5 s, when alive,
    // the bar with the threshold; the third skill clip loops at half speed.
    engine::Routine StartChannel(data::SkillModel skill);
    void ShowEvolution();
    void Sound(const std::string& name);
    // The laser a completed laser channel fires (the channelling bosses' own).
    virtual engine::Routine UsedSkillLaser(data::SkillModel skill);
    // Plays `clip` to its end, then does `work` and goes back to normal.
    engine::Routine AfterClip(std::string clip, std::function<void()> work);
    // What a completed channel of `skill` gives the channelling bosses: the
    // laser, half the hit points back, a star, a clone, the shield or heal of
    // every enemy, or a summons; the boss goes back to normal.
    void ChannelReward(const data::SkillModel& skill);
    // Moves the boss (and its mover) to `target` over `seconds` after `delay`,
    // then calls `done` (when the boss still exists).
    void MoveOver(engine::Vector3 target, float seconds, float delay, const std::function<void()>& done);
    // Places the boss and its mover at (x, y) with depth y - 1.
    void PlaceAt(engine::Vector3 p);
    // A position of `bossPos` other than `current` (-1: any); `current` when
    // it is the only one, -1 for none.
    int DrawPosition(int current) const;

private:
    void AfterHit(float rawDamage);
    engine::SignalToken successToken_ = 0, failToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace quorvel::bossmodes
