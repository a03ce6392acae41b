/*
 * Drives one ally from placement through attacks, buffs, stuns and skill use. Placement loads the
 * stats, derives the shot interval and starts the skill cycle; attack calls then play the clip and
 * fire after a delay. Derived kinds replace the shot, the target test or the skill effect, while
 * timing stays here. Changes to the stat block are followed by a new interval, because attacks
 * read the interval and not the rate.
 */
#include "heroes/allies/SupportHeroInGameController.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "heroes/HeroBattle.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void SupportHeroInGameController::Awake() {
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonRenderer>(true);
}

std::shared_ptr<SkillModel> SupportHeroInGameController::Skill() const {
    return curHero && !curHero->skillList.empty() ? curHero->skillList[0] : nullptr;
}

// A rate of 4 gives 0.25 s between shots. A rate of zero or below gives a million seconds, which
// in practice stops the attacks and avoids a division by zero.
void SupportHeroInGameController::RecomputeInterval() {
    float rate = _heroDataModel->atkRate;
    shootInterval = rate > 0 ? 1.0f / rate : 1e6f;
}

void SupportHeroInGameController::SetAlliesHero(std::shared_ptr<CharacterModel> hero, bool showSkill) {
    if (!hero) return;
    curHero = hero;
    if (iconSkill) iconSkill->SetActive(false);
    _heroData->SetAlliesHeroModel(hero);
    _heroDataModel->GetHeroData(_heroData);
    RecomputeInterval();
    LayOutStars(starParent, starObj, hero->evolutionLevel);
    auto skill = Skill();
    if (!skill || !showSkill) return;
    // Stopping the previous cycle keeps two from running for one ally. The first wait is half the
    // cooldown, so a 20 s skill is first ready after 10 s, provided the hero has reached the
    // evolution the skill asks for.
    usedSkillEnumerator_.Stop();
    if (hero->evolutionLevel >= skill->characterEvolution)
        usedSkillEnumerator_ = StartCoroutine(AlliesUsedSkill(skill->coolDown * 0.5f));
}

void SupportHeroInGameController::SetAnimation(const std::string& name, float speed, bool loop) {
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    skeletonAnimation->SetTimeScale(speed);
    skeletonAnimation->SetAnimation(name, loop);
}

void SupportHeroInGameController::AttachNormal(enemies::Enemy* enemy) {
    if (_curHeroStatus == MainHeroStatus::TiedUp || !AcceptsTarget(enemy)) return;
    // Recorded before the interval test, so the skill's aim follows the latest accepted enemy even
    // when no shot is due.
    targetEnemy_ = enemy;
    // At most once an interval; the auto gun waits the same interval, and both
    // count it the same way, so a wait that ends is never refused here.
    if (!engine::Time::Elapsed(lastShootTime, shootInterval)) return;
    lastShootTime = engine::Time::time();
    float clip = skeletonAnimation && skeletonAnimation->valid() ? skeletonAnimation->Duration(attack) : 0;
    float interval = shootInterval;
    float speed = 1, idleDelay, shotDelay;
    // A clip shorter than the interval plays at normal speed: with a 1.1 s clip and a 2 s interval
    // the shot leaves at about 0.73 s and idle returns at 1 s. Otherwise the clip is sped up to
    // end before the next attack: at an interval of 0.55 s it plays at 2.2 times speed, fires at
    // about 0.37 s and idles at 0.5 s.
    if (interval > clip) {
        idleDelay = clip / 1.1f;
        shotDelay = clip / 1.5f;
    } else {
        idleDelay = interval / 1.1f;
        speed = clip / (interval / 1.1f);
        shotDelay = interval / 1.5f;
    }
    SetAnimation(attack, speed, false);
    // The enemy may vanish during the shot delay, so the reference is resolved again when the
    // delay ends and the shot is dropped if it is gone.
    engine::Ref<enemies::Enemy> target(enemy);
    PlayCoroutine(shotDelay, [this, target] {
        if (auto* e = target.get()) FireShot(e);
    });
    PlayCoroutine(idleDelay, [this] { SetAnimation(idle, 1, true); });
}

engine::Vector3 SupportHeroInGameController::MuzzlePosition() const {
    return bulletStartPos ? bulletStartPos->transform().position() : transform().position();
}

engine::Vector3 SupportHeroInGameController::AimPointOf(enemies::Enemy* enemy) {
    if (enemy->skeletonAnimation && enemy->skeletonAnimation->valid()) {
        auto bounds = enemy->skeletonAnimation->WorldBounds();
        if (!bounds.empty) return {bounds.center().x, bounds.center().y, 0};
    }
    return enemy->gameObject()->transform().position();
}

engine::GameObject* SupportHeroInGameController::SpawnBullet(engine::Vector3 at) {
    if (bulletPrefab.empty() || !engine::Templates::Exists(bulletPrefab)) return nullptr;
    return engine::PoolManager::Get().Spawn(battle::pools::kBullet, bulletPrefab, at);
}

BulletPlayerNormal* SupportHeroInGameController::ShootAt(engine::Vector3 aim, bool resetFromPool) {
    auto muzzle = MuzzlePosition();
    auto* bullet = TakeProjectile<BulletPlayerNormal>(muzzle);
    if (!bullet) return nullptr;
    if (resetFromPool) bullet->ResetFromPool();
    bullet->SetDirection(aim - muzzle);
    bullet->SetHeroDataModel(_heroDataModel);
    return bullet;
}

void SupportHeroInGameController::PlaySoundShoot() {
    shell::SoundManager::GetInstance()->PlaySoundAtPoint(soundShoot, &transform(), 0.2f);
}

void SupportHeroInGameController::FireShot(enemies::Enemy* enemy) {
    ShootAt(AimPointOf(enemy), true);
    PlaySoundShoot();
}

void SupportHeroInGameController::UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf) {
    _SkillBulf.Apply(*this, *_heroDataModel, std::move(skillBulf),
                     [this](TimedStatBlock::Change) { RecomputeInterval(); });
}

void SupportHeroInGameController::BulfFromMainHeroSkill(const SkillModel& skill) {
    // A team passive reaches an ally once, however often it is shared.
    if (skill.Kind == SkillKind::Passive && !sharedPassives_.insert(&skill).second) return;
    _heroDataModel->AddBulfFromSkill(skill);
    if (skill.Kind == SkillKind::Active) StartCoroutine(RemoveMainHeroBuff(skill));
    RecomputeInterval();
}

// Takes its own copy of the skill, since the caller's reference may no longer be valid when the
// wait ends.
engine::Routine SupportHeroInGameController::RemoveMainHeroBuff(SkillModel skill) {
    co_await engine::WaitSeconds(skill.duaration);
    _heroDataModel->RemoveBulfSkillActive(skill);
    RecomputeInterval();
}

void SupportHeroInGameController::StunHero(float time) {
    _curHeroStatus = MainHeroStatus::TiedUp;
    if (stunObj) stunObj->SetActive(true);
    // Overlapping stuns keep the latest end. With 3 s at time 0 and 1 s at time 1, the second
    // routine wakes at 2, finds the end at 3 not reached and leaves the ally tied up; the first
    // one frees it.
    stunUntil_ = std::max(stunUntil_, engine::Time::DueIn(time));
    StartCoroutine(EndStun(time));
}

engine::Routine SupportHeroInGameController::EndStun(float time) {
    co_await engine::WaitSeconds(time);
    if (!engine::Time::Reached(stunUntil_)) co_return;
    _curHeroStatus = MainHeroStatus::Normal;
    if (stunObj) stunObj->SetActive(false);
}

bool SupportHeroInGameController::TargetUsable() const {
    auto* e = targetEnemy_.get();
    if (!e || !e->gameObject()->activeInHierarchy()) return false;
    auto* c = e->GetCollider();
    return c && c->enabled() && !e->IsInvisable();
}

// One round waits out the delay, shows the marker, gives the player 5 s to tap, then fires as soon
// as a usable target exists, checking once a second. Later rounds wait the full cooldown. If the
// battle is not playing when checked, the cycle ends rather than pauses.
engine::Routine SupportHeroInGameController::AlliesUsedSkill(float delay) {
    auto skill = Skill();
    while (skill) {
        co_await engine::WaitSeconds(delay);
        canUsedSkill = true;
        if (iconSkill) iconSkill->SetActive(true);
        co_await engine::WaitSeconds(5);
        for (;;) {
            auto* gp = battle::GamePlayController::GetInstance();
            if (!gp || !canUsedSkill || !gp->IsPlaying()) co_return;
            if (TargetUsable()) break;
            co_await engine::WaitSeconds(1);
        }
        canUsedSkill = false;
        if (iconSkill) iconSkill->SetActive(false);
        ++skillUses_;
        DoSkillEffect(false);
        delay = skill->coolDown;
    }
}

// The running cycle is stopped before a new one starts, so its pending automatic use cannot follow
// the tap. The full cooldown counts from this moment.
void SupportHeroInGameController::UseSkill(bool byTap) {
    auto skill = Skill();
    if (!skill) return;
    canUsedSkill = false;
    if (iconSkill) iconSkill->SetActive(false);
    usedSkillEnumerator_.Stop();
    usedSkillEnumerator_ = StartCoroutine(AlliesUsedSkill(skill->coolDown));
    ++skillUses_;
    DoSkillEffect(byTap);
}

bool SupportHeroInGameController::TapSkill() {
    auto* gp = battle::GamePlayController::GetInstance();
    if (!canUsedSkill || !gp || !gp->IsPlaying()) return false;
    UseSkill(true);
    return true;
}

bool SupportHeroInGameController::TappedOnMe() const {
    if (!engine::Input::Current().GetMouseButtonDown(0)) return false;
    auto p = FingerWorldPoint();
    for (auto* c : gameObject()->GetComponentsInChildren<engine::Collider2D>())
        if (c->enabled() && c->OverlapPoint({p.x, p.y})) return true;
    return false;
}

void SupportHeroInGameController::Update() {
    // The readiness flag is tested first, so colliders are searched only while a tap could have an
    // effect.
    if (canUsedSkill && TappedOnMe()) TapSkill();
}

}  // namespace quorvel::heroes
