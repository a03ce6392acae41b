/*
 * Holds what the hunt bosses share: the health panel, the handling of hits, the bonus skills,
 * channels and movement. A hero's hit passes through AttachByHero to the base Enemy and then to
 * AfterHit, which refreshes the panel and feeds either the channel or the PvP counter.
 * StartChannel stores the skill and gives the channel control a damage threshold; when a subclass
 * learns that the channel succeeded, ChannelReward picks the work by skill ID. Skills are
 * coroutines that take their model by value, because they read it after waits. Work on the rest of
 * the field goes through IHunterFight::Current(), which is tested for null.
 */
#include "bossmodes/hunters/EnemyBossHunter.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GameStats.h"
#include "bossmodes/hunters/BigFireBall.h"
#include "bossmodes/hunters/BossChannelsControl.h"
#include "bossmodes/hunters/IHunterFight.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/records/BossHunterManager.h"
#include "data/GameDataManager.h"
#include "enemies/base/MoveObject.h"
#include "enemies/projectiles/BossGolemSkill.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"

namespace quorvel::bossmodes {

void EnemyBossHunter::Awake() {
    Enemy::Awake();
    // The guard keeps a second Awake from connecting the handlers twice, which would pay or punish
    // one channel two times over.
    if (bossChannelsControl && !subscribed_) {
        subscribed_ = true;
        successToken_ = bossChannelsControl->OnChannelsSuccesDelegate.Connect([this] { OnChannelsSucces(); });
        failToken_ = bossChannelsControl->OnChannelsFailDelegate.Connect([this] { OnChannelsFail(); });
    }
}

void EnemyBossHunter::OnDestroy() {
    // The handlers capture this, so they have to be disconnected before the boss is gone. The
    // tokens from Awake identify them.
    if (subscribed_ && bossChannelsControl) {
        bossChannelsControl->OnChannelsSuccesDelegate.Disconnect(successToken_);
        bossChannelsControl->OnChannelsFailDelegate.Disconnect(failToken_);
    }
    subscribed_ = false;
}

// Either pointer may be null; the panel methods skip a missing part. Two nulls detach the boss
// from the panel.
void EnemyBossHunter::SetBossData(engine::ui::Text* lblBlood, engine::ui::Image* imgProgess) {
    lblBossBlood = lblBlood;
    imgBossProgess = imgProgess;
}

void EnemyBossHunter::InitBossBlood(float value) {
    if (IsBossClone()) return;
    if (lblBossBlood) lblBossBlood->text = engine::numfmt::General7(value);
    if (imgBossProgess) imgBossProgess->fillAmount = 1;
}

void EnemyBossHunter::UpdateBossBlood() {
    if (IsBossClone()) return;
    if (lblBossBlood) lblBossBlood->text = engine::numfmt::Integer(static_cast<int64_t>(std::trunc(blood)));
    // The bar shows the share of startBlood, so 750 of 1000 fills it to 0.75. A startBlood of zero
    // gives an empty bar instead of a division by zero, and the clamp keeps a value outside the
    // range from overdrawing it.
    if (imgBossProgess) imgBossProgess->fillAmount = startBlood > 0 ? std::clamp(blood / startBlood, 0.0f, 1.0f) : 0;
}

void EnemyBossHunter::SetEnemy(const data::EnemyModel& model) {
    data::EnemyModel m = model;
    // Works on its own copy of the model so that negative health can be raised to zero before the
    // base class reads it.
    if (m.blood < 0) m.blood = 0;
    Enemy::SetEnemy(m);
    InitBossBlood(std::trunc(curEnemy.blood));
}

void EnemyBossHunter::SetBossPos(const std::vector<engine::Vector2>& positions) {
    Enemy::SetBossPos(positions);
    bossPos = positions;
}

// Runs after the base class has applied the hit. rawDamage is the hero's damage figure, not the
// health actually lost, so a last blow of 500 on a boss with 20 left still counts as 500. A boss
// with a channel control reports to it; one without reports to the PvP match.
void EnemyBossHunter::AfterHit(float rawDamage) {
    if (blood < 0) blood = 0;
    UpdateBossBlood();
    // A copy of the boss feeds neither the channel nor the PvP counter.
    if (IsBossClone()) return;
    if (bossChannelsControl)
        bossChannelsControl->OnHitDamage(rawDamage);
    else
        BossPVPManager::AddDamageIfInMatch(static_cast<int64_t>(std::trunc(rawDamage)));
}

void EnemyBossHunter::AttachByHero(data::HeroDataModel& h, bool isSkill) {
    // Tested before the base call, so the killing blow is still counted in AfterHit but hits on a
    // dead boss are not.
    if (IsDead()) return;
    Enemy::AttachByHero(h, isSkill);
    AfterHit(h.damage);
}

void EnemyBossHunter::AttachByHero(data::HeroDataModel& h, bool isSkill, float damageBasePercent) {
    if (IsDead()) return;
    Enemy::AttachByHero(h, isSkill, damageBasePercent);
    AfterHit(h.damage);
}

void EnemyBossHunter::AttachByHero(data::HeroDataModel& h, engine::Vector2 direction, bool isSkill,
                                   bool ignoreFallback) {
    if (IsDead()) return;
    Enemy::AttachByHero(h, direction, isSkill, ignoreFallback);
    AfterHit(h.damage);
}

int64_t EnemyBossHunter::ChannelThreshold(int64_t mainHeroDps, int k, int star) {
    // The factor is 1 up to star 5, then jumps to 4 at star 6 and 5 at star 7. With a DPS of 10000
    // and k = 10, star 6 gives 400000; at star 5 the product is 100000 and the floor of 200000
    // applies.
    const int64_t f = star < 6 ? 1 : star - 2;
    const int64_t t = mainHeroDps * k * f;
    return t <= 200000 ? 200000 : t;
}

void EnemyBossHunter::Sound(const std::string& name) {
    if (!name.empty() && shell::SoundManager::GetInstance()->isPlaySound)
        shell::SoundManager::GetInstance()->PlaySoundAtPoint(name, &transform(), 1);
}

void EnemyBossHunter::ShowEvolution() {
    // Without a template the sound is skipped as well as the effect.
    if (showBossEvolution.empty() || !engine::Templates::Exists(showBossEvolution)) return;
    if (auto* fx = engine::Templates::Instantiate(showBossEvolution, transform().position())) engine::Destroy(fx, 3);
    Sound("boss evolution");
}

bool EnemyBossHunter::NextBonusSkill(data::SkillModel& out) {
    if (!curBossHunter || curBossHunter->skillList.empty()) return false;
    // Takes the skills in turn and wraps at the end, so a list of three gives 0, 1, 2, 0. The
    // range test also covers a list that has become shorter since the last call.
    if (curBonusSkill >= static_cast<int>(curBossHunter->skillList.size()) || curBonusSkill < 0) curBonusSkill = 0;
    const auto& skill = curBossHunter->skillList[static_cast<size_t>(curBonusSkill)];
    ++curBonusSkill;
    // An empty slot still uses up its turn and returns true with a default model. On false, out is
    // left untouched.
    out = skill ? *skill : data::SkillModel{};
    return true;
}

// ---- the shared bonus skills ---------------------------------------------------------------------

engine::Routine EnemyBossHunter::BossUsedSkillShield(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    shield = 0.5f;
    if (protectShield) protectShield->SetActive(true);
    Sound("boss shield");
    co_await engine::WaitSeconds(skill.duaration);
    shield = 0;
    if (protectShield) protectShield->SetActive(false);
}

engine::Routine EnemyBossHunter::BossUsedSkillAttack1(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    if (blood <= 0) co_return;
    const engine::Vector3 at = skill1BulletPos ? skill1BulletPos->transform().position() : transform().position();
    // damagePercentIncrease is the whole percentage, not an addition: damage 200 with 150 gives
    // 300, and 100 leaves it at 200.
    const float damage = curEnemy.damage * skill.damagePercentIncrease / 100.0f;
    for (int i = 0; i < 5; ++i)
        Throw(skill1Bullet, at, {static_cast<float>(i) * 0.2f - 0.4f, static_cast<float>(i % 3) * 0.2f - 1, 0}, damage);
    Sound("Thorn attack");
}

engine::Routine EnemyBossHunter::BossUsedSkillAttack2(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    if (blood <= 0) co_return;
    auto* driver = IHunterFight::Current();
    const float damage = curEnemy.damage * skill.damagePercentIncrease / 100.0f;
    // Each fireball has health worth two seconds of the main hero's DPS.
    const float hp = 2.0f * static_cast<float>(battle::GameStats::GetInstance()->mainHeroDPS);
    for (int i = 0; i < 5; ++i) {
        const int cell = engine::Random::Shared().RangeInclusive(kFireballFirstCell, kFireballLastCell);
        // Without a driver there is no grid to draw a cell from, so the fireball starts at the
        // boss.
        const engine::Vector3 at = driver ? driver->GridPoint(cell) : transform().position();
        engine::GameObject* obj = engine::PoolManager::Get().Spawn(battle::pools::kBullet, skill2Bullet, at);
        if (auto* ball = obj ? obj->GetComponent<BigFireBall>() : nullptr) {
            ball->speed = 0.15f;
            ball->damage = damage;
            ball->blood = hp;
            ball->SetDirection({static_cast<float>(i) * 0.2f - 0.4f, static_cast<float>(i % 3) * 0.2f - 1, 0});
            Sound("fireball cast");
        } else if (obj) {
            // An object without the BigFireBall part goes back to the pool, as it would otherwise
            // stay on the field with no direction set.
            engine::PoolManager::Get().Despawn(obj);
        }
        co_await engine::WaitSeconds(1);
    }
}

engine::Routine EnemyBossHunter::BossUSedSkillLaser(data::SkillModel skill, float delayTime) {
    Sound(skill1Audio);
    co_await engine::WaitSeconds(delayTime);
    if (skillLaser) {
        skillLaser->SetActive(true);
        if (auto* laser = skillLaser->GetComponent<enemies::BossGolemSkill>()) laser->GolemUsedSkillLazerEyes();
    }
    const float damage = curEnemy.damage * skill.damagePercentIncrease / 100.0f;
    // Six strikes half a second apart, each with the full damage, so the castle takes six times
    // the figure over 3 s. The castle is looked up for each strike, because it may be gone by
    // then.
    for (int hit = 0; hit < 6; ++hit) {
        co_await engine::WaitSeconds(0.5f);
        if (auto* castle = battle::CastleIngameController::GetInstance()) castle->EnemyAttack(damage, 0);
    }
}

engine::Routine EnemyBossHunter::BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    shield = 0.2f;
    if (protectShield) protectShield->SetActive(true);
    if (auto* driver = IHunterFight::Current()) driver->CastShield(skill);
    co_await engine::WaitSeconds(skill.duaration);
    shield = 0;
    if (protectShield) protectShield->SetActive(false);
}

engine::Routine EnemyBossHunter::BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    if (auto* driver = IHunterFight::Current()) driver->CastRecoverAll(skill);
    // The driver's cast goes out at once, but the boss's own recovery comes after the duration.
    // The panel is refreshed by hand because healing does not pass through AfterHit.
    co_await engine::WaitSeconds(skill.duaration);
    RecoverHP(skill.damagePercentIncrease);
    UpdateBossBlood();
}

engine::Routine EnemyBossHunter::BossUsedSkillBulfAll(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    if (auto* driver = IHunterFight::Current()) driver->CastBuffAll(skill);
    co_await engine::WaitSeconds(skill.duaration);
    RecoverHP(skill.damagePercentIncrease);
    UpdateBossBlood();
}

engine::Routine EnemyBossHunter::BossUsedSkillSumonEnemy(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    if (auto* driver = IHunterFight::Current()) driver->CastSummonEnemies(skill);
    co_await engine::WaitSeconds(skill.duaration);
}

engine::Routine EnemyBossHunter::BossUsedSkillSumonMiniBoss(data::SkillModel skill, float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    if (auto* driver = IHunterFight::Current()) driver->CastSummonMiniBoss(skill);
    co_await engine::WaitSeconds(skill.duaration);
}

engine::Routine EnemyBossHunter::BossChannelsSkill(data::SkillModel skill) {
    // The base version only records the skill and starts no channel; a boss that channels
    // overrides this with StartChannel.
    _curSkillModel = skill;
    co_await engine::NextFrame();
}

engine::Routine EnemyBossHunter::StartChannel(data::SkillModel skill) {
    // Stored before the wait because ChannelReward is later called with this field, not with the
    // parameter.
    _curSkillModel = skill;
    co_await engine::WaitSeconds(5);
    // The boss may have died in the 5 s before the channel opens, and then no channel may begin.
    if (blood <= 0 || IsDead()) co_return;
    const int star = curBossHunter ? curBossHunter->curLevel : 1;
    const int64_t threshold = ChannelThreshold(battle::GameStats::GetInstance()->mainHeroDPS,
                                               engine::Random::Shared().RangeInclusive(5, 14), star);
    if (bossChannelsControl) bossChannelsControl->SetChannelsData(skill, static_cast<float>(threshold));
    Sound("boss channel");
    if (HasClip(skill3)) {
        skeletonAnimation->SetAnimation(skill3, true);
        skeletonAnimation->SetTimeScale(0.5f);
    }
}

engine::Routine EnemyBossHunter::CreateClone(float delay) {
    co_await engine::WaitSeconds(delay);
    if (blood <= 0 || IsDead()) co_return;
    try {
        data::EnemyModel model;
        model.CopyByOther(curEnemy);
        model.minCoinRefund = 0;
        model.maxcoinRefund = 0;
        // 15% of the model's health with a floor of 10: 10000 gives 1500, while 40 would give 6
        // and is raised to 10.
        model.blood = std::max(0.15f * curEnemy.blood, 10.0f);
        const engine::Vector3 p = transform().position();
        engine::GameObject* obj =
            engine::PoolManager::Get().Spawn(battle::pools::kEnemy, bossClone, {p.x - 2, p.y, p.z});
        auto* clone = obj ? obj->GetComponent<enemies::Enemy>() : nullptr;
        if (!clone) {
            if (obj) engine::PoolManager::Get().Despawn(obj);
            co_return;
        }
        clone->SetEnemy(model);
        if (auto* driver = IHunterFight::Current()) driver->SpawnNewEnemy(clone);
        Sound("boss clone");
    } catch (const std::exception& e) {
        // A failed spawn is logged and ends here, so the fight goes on without the copy.
        engine::Log::Info(std::string("Boss clone: none made (") + e.what() + ")");
    }
}

// ---- the channelling bosses' rewards ----------------------------------------------------------

engine::Routine EnemyBossHunter::UsedSkillLaser(data::SkillModel) {
    // Fallback for a boss with no laser reward: it must still leave its channel pose, since
    // ChannelReward leaves that to this coroutine.
    BeComeNormal();
    co_return;
}

// The clip name and the work are taken by value because both are used across the wait, when the
// caller's own may be gone. The work runs before BeComeNormal.
engine::Routine EnemyBossHunter::AfterClip(std::string clip, std::function<void()> work) {
    PlayOnce(clip);
    co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
    work();
    BeComeNormal();
}

void EnemyBossHunter::ChannelReward(const data::SkillModel& skill) {
    // IDs 3 and 8 to 12 leave the return to normal to the coroutine they start. The shield, heal
    // and summon coroutines in this class do not call BeComeNormal, so a channelling boss has to
    // override them with ones that do, as CastingHunter does for the summons. An unknown ID still
    // ends the channel pose.
    switch (skill.skillID) {
        case 3: StartCoroutine(UsedSkillLaser(skill)); break;
        case 5:
            BeComeNormal();
            BossSkill5Health();
            break;
        case 6:
            BossIncreaseStarSkill();
            BeComeNormal();
            break;
        case 7:
            StartCoroutine(CreateClone(ClipDuration(skill3)));
            BeComeNormal();
            break;
        case 8: StartCoroutine(BossUsedSkillBulfShieldAll(skill, 0)); break;
        case 9:
        case 10: StartCoroutine(BossUsedSkillBulfHPAll(skill, 0)); break;
        case 11: StartCoroutine(BossUsedSkillSumonEnemy(skill, 0)); break;
        case 12: StartCoroutine(BossUsedSkillSumonMiniBoss(skill, 0)); break;
        default: BeComeNormal(); break;
    }
}

// ---- movement and eggs ---------------------------------------------------------------------------

void EnemyBossHunter::PlaceAt(engine::Vector3 p) {
    if (_moveObj)
        _moveObj->SetPostion({p.x, p.y, 0});
    else
        transform().SetPosition({p.x, p.y, p.y - 1});
}

int EnemyBossHunter::DrawPosition(int current) const {
    const int n = static_cast<int>(bossPos.size());
    if (n == 0) return -1;
    if (n == 1) return 0;
    if (current < 0 || current >= n) return engine::Random::Shared().Range(0, n);
    // Any of the others, each as likely.
    const int pick = engine::Random::Shared().Range(0, n - 1);
    // The draw leaves out one place and skips over the current one. With four positions and
    // current = 1, picks 0, 1 and 2 become 0, 2 and 3, so the boss does not stay where it is.
    return pick >= current ? pick + 1 : pick;
}

void EnemyBossHunter::MoveOver(engine::Vector3 target, float seconds, float delay, const std::function<void()>& done) {
    // The tween can outlive the boss, so it holds a Ref and tests it at each step; if the boss is
    // gone, done is not called. The start point is read now, before the delay, and the path is a
    // straight line: from x = 0 to 4, k = 0.25 gives 1.
    engine::Ref<EnemyBossHunter> self(this);
    const engine::Vector3 from = transform().position();
    engine::Tweens::Value(
        0, 1, seconds,
        [self, from, target](float k) {
            if (EnemyBossHunter* boss = self.get())
                boss->PlaceAt({from.x + (target.x - from.x) * k, from.y + (target.y - from.y) * k, 0});
        })
        ->SetDelay(delay)
        ->OnComplete([self, done] {
            if (self.get() && done) done();
        });
}

// ---- the rewards of a channel --------------------------------------------------------------------

void EnemyBossHunter::BossSkill5Health() {
    // Adds half of the full health, capped at full: of 1000, 300 becomes 800 and 700 becomes 1000.
    blood = std::min(startBlood, blood + 0.5f * startBlood);
    UpdateBossBlood();
    ShowEvolution();
}

void EnemyBossHunter::BossIncreaseStarSkill() {
    if (auto* hunters = BossHunterManager::GetInstance(); hunters->curBossHunter)
        curBossHunter = hunters->curBossHunter;
    if (!curBossHunter) return;
    const BossModel* next = curBossHunter->Star(curBossHunter->curLevel + 1);
    // With no record for the next star the boss stays as it is, and no effect is shown.
    if (!next) return;
    auto def = data::GameDataManager::GetInstance()->GetEnemyWithID(curBossHunter->bossID);
    data::EnemyModel model;
    if (def)
        model.CopyByOther(*def);
    else
        model.CopyByOther(curEnemy);
    model.speed = 8;
    model.trueBlood = next->blood;
    // Keeps the share of health rather than the amount: 600 of 1000 with a new full value of 1500
    // gives 900. startBlood is the divisor here, so it may only be replaced afterwards, and before
    // the panel is refreshed.
    model.blood = startBlood > 0 ? blood / startBlood * next->blood : next->blood;
    model.damage = next->damage;
    model.armor = next->armor;
    curEnemy = model;
    blood = model.blood;
    armor = model.armor;
    ShowEvolution();
    startBlood = next->blood;
    UpdateBossBlood();
}

}  // namespace quorvel::bossmodes
