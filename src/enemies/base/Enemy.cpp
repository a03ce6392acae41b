/*
 * Carries an enemy through one life: set-up, walking, striking the castle, auras, hits, burns and
 * poisons, and death. SetUp clears what the last life left, loads the model and starts the walk;
 * touching the castle starts a coroutine that strikes until the enemy dies or is pushed away. The
 * damage methods lower `blood` and then either refresh the bar or switch off collider and mover
 * and call EnemyDie, which emits OnEnemyDieing. Burns and poisons sit in _listDebuff and tick from
 * Update. Objects are reused, so state added for one life must also be reset in ResetFromPool.
 */
#include "enemies/base/Enemy.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/EnemyBulf.h"
#include "battle/GamePlayController.h"
#include "data/PrefabsInGame.h"
#include "enemies/base/BuffDebuffIconController.h"
#include "enemies/base/EnemyBuff.h"
#include "enemies/base/MoveObject.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/HeroStatManager.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::enemies {

using engine::Vector2;
using engine::Vector3;

namespace {
const battle::GameColorSetting kDefaultColors{};

void HideDust(engine::ParticleBurst* dust) {
    if (!dust) return;
    dust->gameObject()->SetActive(false);
    dust->repeatInterval = 10;
}
}  // namespace

// ---- references, enable, per-frame step --------------------------------------------------------

void Enemy::Awake() {
    // SetUp calls Awake again for each life, so each lookup runs only while its field is null.
    // References filled in by the template builder are kept.
    if (!collider) collider = GetComponent<engine::Collider2D>();
    if (!skeletonAnimation) {
        skeletonAnimation = GetComponent<engine::SkeletonRenderer>();
        // Falls back to the first child, which is where the template builder puts the body.
        if (!skeletonAnimation && gameObject()->childCount() > 0)
            skeletonAnimation = gameObject()->GetChild(0)->GetComponent<engine::SkeletonRenderer>();
    }
    if (!_moveObj) _moveObj = GetComponent<MoveObject>();
    moveObj = _moveObj;
}

// Forgetting the last sighting makes the next on-screen check call OnBecameVisible again, which is
// what turns the collider back on after reuse.
void Enemy::OnEnable() { seenOnScreen_ = false; }

void Enemy::OnDisable() { _isShowOnScene = false; }

// Acts only when the state changes: entering calls OnBecameVisible once, leaving clears the flags
// so that a later return counts as a new entry.
void Enemy::UpdateVisibility() {
    // Shown on screen: inside the main camera's view (a headless battle with no
    // camera sees everything).
    bool onScreen = true;
    if (auto* cam = engine::Camera::main()) {
        const auto r = cam->WorldRect();
        const Vector3 p = transform().position();
        // Half a unit of margin is allowed on each side. With a view from x = -5 to 5, an enemy at
        // 5.4 counts as on screen and one at 5.6 does not.
        onScreen = p.x >= r.x - 0.5f && p.x <= r.x + r.w + 0.5f && p.y >= r.y - 0.5f && p.y <= r.y + r.h + 0.5f;
    }
    if (onScreen && !seenOnScreen_) {
        seenOnScreen_ = true;
        OnBecameVisible();
    } else if (!onScreen && seenOnScreen_) {
        seenOnScreen_ = false;
        _isShowOnScene = false;
    }
}

// An enemy that is away or off screen goes no further, so its burns and poisons pause until it is
// back in view.
void Enemy::Update() {
    if (_isAway) return;
    UpdateVisibility();
    if (!_isShowOnScene) return;
    if (!_gamePlayController || !_moveObj || IsDead()) return;
    // Recomputed each frame, except during a stun; without that test the `false` set by
    // StunRoutine would be overwritten on the next frame.
    if (!isStun) _moveObj->isMove = _gamePlayController->IsPlaying() && enemyStatus != EnemyStatus::Attack;
    if (!_listDebuff.empty() && TakesDamageOverTime()) TickDebuffs(engine::Time::deltaTicks());
}

// Applies burns and poisons once per full second. Time is kept in whole ticks and the remainder is
// carried over: two steps of 0.6 s reach 1.2 s, deal one tick and keep 0.2 s. A debuff ticks at
// most once per call. A duration of 3 gives three ticks, and so does 2.5, because the count runs
// 1.5, 0.5, -0.5 and ends at zero or below.
void Enemy::TickDebuffs(int64_t dt) {
    // Ticks may kill the enemy; the list is walked by index and left alone after a death.
    for (size_t i = 0; i < _listDebuff.size() && !IsDead(); ++i) {
        auto& d = _listDebuff[i];
        if (d.Done) continue;
        if (d.DebuffType != battle::Debuff::Type::Burn && d.DebuffType != battle::Debuff::Type::Poison) continue;
        const bool poison = d.DebuffType == battle::Debuff::Type::Poison;
        // The slow is added once per poison, not per tick. The amount is remembered so that
        // exactly the same share is taken back, even if a refresh has changed SlowPercent
        // meanwhile.
        if (poison && !poisonSlowApplied_) {
            poisonSlowApplied_ = true;
            poisonSlowShare_ = d.SlowPercent;
            _slowPercent += poisonSlowShare_;
            if (_moveObj) _moveObj->IncreaseSlowDownPercent(poisonSlowShare_);
        }
        d.TempTimeTicks += dt;
        d.TempTimeCounter = static_cast<float>(engine::Time::ToSeconds(d.TempTimeTicks));
        if (d.TempTimeTicks < engine::Time::kTicksPerSecond) continue;
        d.TempTimeTicks -= engine::Time::kTicksPerSecond;
        d.TempTimeCounter = static_cast<float>(engine::Time::ToSeconds(d.TempTimeTicks));
        d.TempTimeCounterTotal -= 1;
        // Copied before the damage is dealt, because a death clears _listDebuff and leaves `d`
        // dangling. For the same reason `d` must not be touched after DecreaseHP.
        const float dps = d.DamagePerSecond;
        if (d.TempTimeCounterTotal <= 0) {
            // Only marked here; erasing inside the loop would shift the indices. Finished entries
            // are removed together after it.
            d.Done = true;
            if (poison && poisonSlowApplied_) {
                poisonSlowApplied_ = false;
                _slowPercent = std::max(0.0f, _slowPercent - poisonSlowShare_);
                if (_moveObj) _moveObj->IncreaseSlowDownPercent(-poisonSlowShare_);
                poisonSlowShare_ = 0;
            }
        }
        DecreaseHP(dps, {}, poison ? kDamagePoison : kDamageBurn);
    }
    if (IsDead()) return;
    _listDebuff.erase(std::remove_if(_listDebuff.begin(), _listDebuff.end(), [](const auto& d) { return d.Done; }),
                      _listDebuff.end());
}

// SetUp turns the collider off, so an enemy cannot be touched through it until it has come into
// view.
void Enemy::OnBecameVisible() {
    _isShowOnScene = true;
    if (collider && !_isAway) collider->SetEnabled(true);
}

// While away, the enemy skips Update and the hit methods return early. Coming back enables the
// collider only if the enemy is on the scene, and the bar stays hidden until a later hit shows it.
void Enemy::SetAway(bool away) {
    _isAway = away;
    if (collider) collider->SetEnabled(!away && _isShowOnScene);
    if (away) HideHealthBar();
}

// Takes back the poison slow from both the enemy and its mover before forgetting the share; just
// clearing the list would leave the mover slowed.
void Enemy::ClearDebuffs() {
    if (poisonSlowApplied_) {
        _slowPercent = std::max(0.0f, _slowPercent - poisonSlowShare_);
        if (_moveObj) _moveObj->IncreaseSlowDownPercent(-poisonSlowShare_);
    }
    poisonSlowApplied_ = false;
    poisonSlowShare_ = 0;
    _listDebuff.clear();
}

// ---- set-up and reset ---------------------------------------------------------------------------

void Enemy::SetUp(const data::EnemyModel& model, float hp, float extraHighSpeed) {
    // A pooled enemy comes back with nothing of its last life running.
    StopEnemyRoutines();
    // A knock-back or death push still running would move the reused object, and its completion
    // callback would then change the new life's state.
    engine::Tweens::Kill(gameObject());
    Awake();
    _gamePlayController = battle::GamePlayController::GetInstance();
    if (collider) collider->SetEnabled(false);
    curEnemy = model;
    blood = hp;
    armor = model.armor;
    if (_moveObj) _moveObj->SetMoveSpeed(model.speed, extraHighSpeed);
    startBlood = blood;
    // Takes the current width as the full width. DieLook restores the bar before the object is
    // reused; a shrunken bar here would become the new maximum.
    if (heathSprite) heathStart = heathSprite->size.x;
    HideHealthBar();
    // Listeners see blood, armour and speed already set. Auras or debuffs added by a listener
    // would be wiped by ResetFromPool below.
    OneEnemySpawning.Emit(this);
    EnemyMove();
    ResetFromPool();
}

void Enemy::SetEnemy(const data::EnemyModel& model) {
    SetUp(model, model.blood, model.extraHighSpeed);
    if (iceEffect) {
        iceEffect->SetActive(false);
        if (fireEffect) fireEffect->SetActive(false);
        if (poisonEffect) poisonEffect->SetActive(false);
    }
}

void Enemy::SetEnemy(const data::EnemyModel& model, int hp) {
    // An hp of zero or less means "use the model's blood". This form also passes no extra high
    // speed.
    SetUp(model, hp > 0 ? static_cast<float>(hp) : model.blood, 0);
}

void Enemy::SetBossPos(const std::vector<Vector2>& /*positions*/) {}

// Stops the routines by handle and clears the state they would have cleaned up themselves, such as
// isStun and _isBlink. _listBuff and _buffStacks run in parallel and must be emptied together.
void Enemy::ResetFromPool() {
    stunEnumerator.Stop();
    blinkEnumerator_.Stop();
    attachEnumerator_.Stop();
    immortalEnumerator_.Stop();
    isStun = false;
    isFalback = false;
    _isBlink = false;
    _isAway = false;
    if (_shadow) _shadow->SetActive(true);
    _listBuff.clear();
    _buffStacks.clear();
    _listDebuff.clear();
    _slowPercent = 0;
    poisonSlowApplied_ = false;
    poisonSlowShare_ = 0;
    if (_moveObj) _moveObj->ClearPoisonSlow();
    if (stunObj) stunObj->SetActive(false);
    if (_buffController) _buffController->HideAll();
    // Needed after a death, because DieLook leaves the skeleton almost transparent.
    if (skeletonAnimation && _gamePlayController) SetTintColor(Colors().EnemyDefaultColor);
}

void Enemy::StopEnemyRoutines() {
    StopAllCoroutines();
    CancelInvoke();
}

// ---- walking and striking ---------------------------------------------------------------------

void Enemy::EnemyMove() {
    enemyStatus = EnemyStatus::Moving;
    if (_moveObj) {
        _moveObj->isMove = true;
        _moveObj->SetEnabled(true);
    }
    if (HasClip(move)) {
        float scale = 1;
        const float s = curEnemy.speed * (1 - _slowPercent / 100.0f);
        // The walk clip speeds up for fast enemies but never drops below normal speed. With
        // defaultSpeed 1, a speed of 3 slowed by 50 percent gives 1.5, so the clip plays at 1.5
        // times.
        if (s > defaultSpeed) scale = s / defaultSpeed;
        skeletonAnimation->SetTimeScale(scale);
        skeletonAnimation->SetAnimation(move, true);
    }
}

// Handles only status and animation; the damage to the castle is dealt in EnemyAttach. Without a
// usable skeleton it returns before the status changes.
void Enemy::EnemyAttack() {
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    enemyStatus = EnemyStatus::Attack;
    if (HasClip(attack)) {
        const float interval = AttackInterval();
        const float d = ClipDuration(attack);
        // Squeezes a long clip into the time between strikes: 1.5 s at one strike per second plays
        // 1.5 times as fast. A shorter clip keeps its normal speed.
        skeletonAnimation->SetTimeScale(d > interval ? d / interval : 1.0f);
        auto& state = skeletonAnimation->state();
        // A running clip is not cut off; the attack is queued behind it. Idle is queued after the
        // attack and loops until the next strike.
        if (state.current()) {
            state.AddAnimation(attack, false);
        } else {
            skeletonAnimation->SetAnimation(attack, false);
        }
        if (HasClip(idle)) state.AddAnimation(idle, true);
    }
}

float Enemy::AttackInterval() const {
    // A definition without an attack rate strikes once a second.
    return curEnemy.atkRate > 0 ? 1.0f / curEnemy.atkRate : 1.0f;
}

// If the touched object has no castle controller, or there is no object, the shared instance is
// used; the result can be null, so callers check it.
battle::CastleIngameController* Enemy::CastleOf(engine::GameObject* castle) {
    if (castle)
        if (auto* c = castle->GetComponent<battle::CastleIngameController>()) return c;
    return battle::CastleIngameController::GetInstance();
}

// Strikes once on contact and then at the end of each interval, so an attack rate of 2 hits at 0,
// 0.5 and 1.0 s. While the game is not in play the loop keeps waiting without striking.
engine::Routine Enemy::EnemyAttach(engine::GameObject* castle) {
    if (blood <= 0) co_return;
    if (auto* c = CastleOf(castle)) c->EnemyAttack(curEnemy.damage, 0);
    // Read once, so the loop does not touch `castle` for its height later. Without a castle object
    // the enemy's own height is used, which makes the starting distance zero.
    const float castleY = castle ? castle->transform().position().y : transform().position().y;
    while (blood > 0) {
        bool striking = false;
        if (!_gamePlayController || _gamePlayController->IsPlaying()) {
            EnemyAttack();
            striking = true;
        }
        co_await engine::WaitSeconds(AttackInterval());
        // The enemy may have died during the wait.
        if (blood <= 0) co_return;
        // A swing counts only if it began while the game was in play and the enemy is not stunned
        // at its end.
        if (!striking || isStun) continue;
        // A knock-back may have carried the enemy out of reach. With the castle at y -4, an enemy
        // at -1.5 or higher walks again and this routine ends; the next contact starts a new one.
        // Bosses keep striking at any distance.
        if (curEnemy.enemyType != data::EnemyType::Boss && std::fabs(transform().position().y - castleY) >= 2.5f) {
            EnemyMove();
            co_return;
        }
        if (auto* c = CastleOf(castle)) c->EnemyAttack(curEnemy.damage, 0);
    }
}

// ---- contacts and auras ------------------------------------------------------------------------

void Enemy::OnTriggerEnter2D(engine::Collider2D* other) { BaseTriggerEnter(other); }

void Enemy::BaseTriggerEnter(engine::Collider2D* other, bool showBuffIcon) {
    if (!other) return;
    engine::GameObject* obj = other->gameObject();
    if (obj->tag == battle::tags::kCastle) {
        if (_moveObj) _moveObj->SetEnabled(false);
        if (gameObject()->activeInHierarchy() && !IsDead()) {
            // Stopped first so that a second contact cannot leave two strike loops running at
            // once.
            attachEnumerator_.Stop();
            attachEnumerator_ = StartCoroutine(EnemyAttach(obj));
        }
    } else if (obj->tag == battle::tags::kEnemyBuff) {
        if (EnterAura(obj) && showBuffIcon && _buffController) _buffController->ShowBuff(_listBuff);
    }
}

// Auras are told apart by EnemyId. A second aura with a known id only raises its count and returns
// false, so the list holds one entry per id and the icon is refreshed only for a new one.
// _buffStacks[i] always belongs to _listBuff[i].
bool Enemy::EnterAura(engine::GameObject* aura) {
    auto* buff = aura ? aura->GetComponent<EnemyBuff>() : nullptr;
    if (!buff || !buff->BuffInfo) return false;
    for (size_t i = 0; i < _listBuff.size(); ++i) {
        if (_listBuff[i]->EnemyId == buff->BuffInfo->EnemyId) {
            ++_buffStacks[i];
            return false;
        }
    }
    _listBuff.push_back(buff->BuffInfo);
    _buffStacks.push_back(1);
    return true;
}

// Mirror of EnterAura: an id entered twice must be left twice before its buff goes. Both vectors
// lose the same index, or the counts would slide onto the wrong buff.
void Enemy::LeaveAura(engine::GameObject* aura) {
    auto* buff = aura ? aura->GetComponent<EnemyBuff>() : nullptr;
    if (!buff || !buff->BuffInfo) return;
    for (size_t i = 0; i < _listBuff.size(); ++i) {
        if (_listBuff[i]->EnemyId != buff->BuffInfo->EnemyId) continue;
        if (_buffStacks[i] > 1) {
            --_buffStacks[i];
        } else {
            _listBuff.erase(_listBuff.begin() + static_cast<long>(i));
            _buffStacks.erase(_buffStacks.begin() + static_cast<long>(i));
            if (_buffController) _buffController->ShowBuff(_listBuff);
        }
        return;
    }
}

void Enemy::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && other->gameObject()->tag == battle::tags::kEnemyBuff) LeaveAura(other->gameObject());
}

int Enemy::BuffStack(const battle::BuffInfo& info) const {
    for (size_t i = 0; i < _listBuff.size(); ++i)
        if (_listBuff[i]->EnemyId == info.EnemyId) return _buffStacks[i];
    return 0;
}

// Buffs apply in the order they were entered, and each id counts once whatever its stack. Armour
// 10 with +5 and then 20 percent gives 18; the other way round it gives 17.
float Enemy::CurrentArmor() const {
    float a = curEnemy.armor;
    for (const auto& b : _listBuff) {
        if (b->Buff != battle::BuffType::Armor) continue;
        if (b->ValueType == battle::BuffValueType::PureValue)
            a += b->BuffValue;
        else
            a += a * b->BuffValue / 100.0f;
    }
    return a;
}

// ---- look: clips, tints, HP bar ----------------------------------------------------------------

bool Enemy::HasClip(const std::string& clip) const {
    // A clip of zero length counts as missing. The play helpers rely on this test, so an unknown
    // or empty clip name leaves the current animation running.
    return !clip.empty() && skeletonAnimation && skeletonAnimation->valid() && skeletonAnimation->Duration(clip) > 0;
}

float Enemy::ClipDuration(const std::string& clip) const {
    return HasClip(clip) ? skeletonAnimation->Duration(clip) : 0;
}

void Enemy::PlayOnce(const std::string& clip) {
    if (HasClip(clip)) skeletonAnimation->SetAnimation(clip, false);
}

void Enemy::PlayLoop(const std::string& clip) {
    if (HasClip(clip)) skeletonAnimation->SetAnimation(clip, true);
}

void Enemy::SetAnimation(const std::string& aniName, float timeScale, bool loop) {
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    // Set even when the clip is missing, so a call can change the speed of the animation already
    // playing.
    skeletonAnimation->SetTimeScale(timeScale);
    if (HasClip(aniName)) skeletonAnimation->SetAnimation(aniName, loop);
}

const battle::GameColorSetting& Enemy::Colors() const {
    return _gamePlayController ? _gamePlayController->_colorSettings : kDefaultColors;
}

// Without a controller the battle counts as running.
bool Enemy::BattleInPlay() const { return !_gamePlayController || _gamePlayController->IsPlaying(); }

void Enemy::SetTintColor(engine::Color color) {
    if (skeletonAnimation) skeletonAnimation->tint = color;
}

// A flash in progress is not replaced or extended; a hit within those 0.2 s keeps the first
// colour.
void Enemy::TakeHitTintColor(engine::Color color) {
    if (_isBlink || !gameObject()->activeInHierarchy()) return;
    blinkEnumerator_ = StartCoroutine(BlinkRoutine(color));
}

engine::Routine Enemy::BlinkRoutine(engine::Color color) {
    // If the routine is stopped midway, as happens at death, this flag stays set and blocks
    // further flashes until ResetFromPool clears it.
    _isBlink = true;
    SetTintColor(color);
    co_await engine::WaitSeconds(0.2f);
    SetTintColor(Colors().EnemyDefaultColor);
    _isBlink = false;
}

void Enemy::ShowHealthBar() {
    if (heathObj) heathObj->SetActive(true);
}

void Enemy::HideHealthBar() {
    if (heathObj) heathObj->SetActive(false);
}

void Enemy::ResizeHealthBar() {
    // No starting blood means no ratio to draw; this also avoids dividing by zero. Otherwise 30 of
    // 120 blood with a full width of 0.96 gives 0.24.
    if (!heathSprite || startBlood <= 0) return;
    heathSprite->size.x = std::max(0.0f, blood / startBlood * heathStart);
}

// The percentage is of the starting blood, not of what is left: 25 percent of 100 lifts 40 to 65,
// and the result is capped at the start value.
void Enemy::RecoverHP(float percent) {
    blood = std::min(startBlood, blood + startBlood * percent / 100.0f);
    ResizeHealthBar();
}

void Enemy::BulfAll(float percent) {
    RecoverHP(percent);
    // Doubles again on each call. SetUp reloads curEnemy from the model, so the change lasts for
    // one life.
    curEnemy.damage *= 2;
    curEnemy.extraHighSpeed = curEnemy.speed;
}

bool Enemy::IsInvisable() const { return _isInvisable || enemyStatus == EnemyStatus::Invisible; }

// ---- stun and knock-back ------------------------------------------------------------------------

void Enemy::EnemyStun(float time) {
    // Bosses are immune by this route; BossStun does the work and has no such test.
    if (curEnemy.enemyType == data::EnemyType::Boss) return;
    BossStun(time);
}

void Enemy::BossStun(float time) {
    if (!gameObject()->activeInHierarchy() || IsDead()) return;
    // A new stun replaces the running one instead of adding to it: 2 s applied after 1 s of an
    // older stun ends 3 s after the first began.
    stunEnumerator.Stop();
    stunEnumerator = StartCoroutine(StunRoutine(time));
}

engine::Routine Enemy::StunRoutine(float time) {
    // When a stun is restarted, the clip is already frozen and 0 is read here. The test at the end
    // turns that into 1, or the enemy would stay frozen.
    const float remembered = skeletonAnimation ? skeletonAnimation->timeScale() : 1.0f;
    if (stunObj) stunObj->SetActive(true);
    isStun = true;
    if (skeletonAnimation) skeletonAnimation->SetTimeScale(0);
    if (_moveObj) _moveObj->isMove = false;
    // Called at both ends of the stun, each time after isStun has been updated, so isStun tells
    // the start from the end.
    EnemyHadStun();
    HideDust(footDust);
    co_await engine::WaitSeconds(time);
    if (stunObj) stunObj->SetActive(false);
    isStun = false;
    if (skeletonAnimation) skeletonAnimation->SetTimeScale(remembered <= 0 ? 1.0f : remembered);
    if (_moveObj) _moveObj->isMove = true;
    EnemyHadStun();
}

void Enemy::StartSlow(float percent, float time) {
    if (_moveObj) _moveObj->SlowDown(percent, time);
}

void Enemy::FalbackWithSpace(float space) {
    // One push at a time, and none above height 7. A push that arrives during another is dropped,
    // not queued.
    if (isFalback || transform().position().y > 7) return;
    // A boss moves a twentieth of the distance: 1 unit becomes 0.05.
    if (curEnemy.enemyType == data::EnemyType::Boss) space /= 20.0f;
    isFalback = true;
    // The mover is off while the tween moves the object, so the two do not work against each
    // other. The old state is restored afterwards, which keeps an enemy standing at the castle
    // from walking on.
    const bool wasEnabled = _moveObj && _moveObj->enabled();
    if (_moveObj) _moveObj->SetEnabled(false);
    engine::Tweens::LocalMoveBy(gameObject(), {0, space, 0}, 0.1f)->OnComplete([this, wasEnabled] {
        isFalback = false;
        if (_moveObj) {
            _moveObj->SetEnabled(wasEnabled);
            _moveObj->SlowDown(25, 0.4f);
        }
    });
}

// ---- the hit rules -------------------------------------------------------------------------------

float Enemy::DebuffFactor() { return 1.0f - battle::EnemyBulf::GetInstance()->damageDebuf / 100.0f; }

void Enemy::PlayHitSound() {
    shell::SoundManager::GetInstance()->PlaySoundAtPoint(shell::SoundManager::BeingHit, &transform(), 0.5f);
}

// The fraction is cut off for display, so 12.9 shows as 12 while the full amount is taken from
// blood.
void Enemy::ShowNumber(float damage, bool isCrit) {
    if (_gamePlayController)
        _gamePlayController->ShowTextDamage(static_cast<int>(damage), isCrit, transform().position());
}

// Scales the direction so that its longer axis has length 2 and the sign is kept: {3, -6} becomes
// {1, -2}. Zero is returned early because both axes would otherwise divide by it.
Vector2 Enemy::PushDirection(Vector2 d) {
    if (d.x == 0 && d.y == 0) return {0, 0};
    auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
    if (std::fabs(d.x) >= std::fabs(d.y)) return {2 * sign(d.x), 2 * d.y / std::fabs(d.x)};
    return {2 * d.x / std::fabs(d.y), 2 * sign(d.y)};
}

// Expects `blood` to be lowered already and only settles the outcome. On death the collider and
// mover are turned off before EnemyDie runs, so no further contact or step follows.
void Enemy::ApplyHit(Vector2 deathDirection, bool deathTint, bool flashOnLive) {
    if (blood <= 0) {
        if (deathTint) TakeHitTintColor(Colors().EnemyDefaultColor);
        if (collider) collider->SetEnabled(false);
        if (_moveObj) _moveObj->SetEnabled(false);
        HideHealthBar();
        EnemyDie(deathDirection);
    } else {
        if (flashOnLive) TakeHitTintColor(Colors().EnemyHitColor);
        ShowHealthBar();
        ResizeHealthBar();
    }
}

void Enemy::AttachByHero(data::HeroDataModel& h, bool /*isSkill*/) { SkillHitWith(h, HitRules{}); }

// Order of the sums: debuff factor and armour, then crit, then shield. If the first two leave 100,
// a crit value of 50 makes 150 and a shield of 0.2 leaves 120.
void Enemy::SkillHitWith(data::HeroDataModel& h, const HitRules& rules) {
    if (_isAway) return;
    PlayHitSound();
    const bool crit = shell::VqHelper::RandomPercent(h.percentEffect / 100.0f);
    float d = h.damage * DebuffFactor() / ArmorDivisor();
    if (crit) d += d * h.crit / 100.0f;
    // A gate that returns true ends the hit before any blood is lost; only the sound has played by
    // then.
    if (rules.gate && rules.gate(d)) return;
    TakeHitTintColor(Colors().EnemyHitColor);
    if (rules.clampAtZero) d = std::max(d, 0.0f);
    d -= d * shield;
    blood -= d;
    if (rules.showNumber) ShowNumber(d, crit);
    ApplyHit({0, 1}, false, false);
    if (blood <= 0) return;
    SkillHitEffects(h, rules);
}

void Enemy::SkillHitEffects(const data::HeroDataModel& h, const HitRules& rules) {
    if (!shell::VqHelper::RandomPercent(h.percentEffect / 100.0f)) return;
    const bool boss = curEnemy.enemyType == data::EnemyType::Boss;
    // With effectBaseTests, bosses take no slow, stun or push at all. Without it they can still be
    // slowed, at a tenth of strength and time if bossSlowTenth is set, and EnemyStun turns them
    // away by itself.
    if (rules.effectBaseTests && boss) return;
    if (h.slow > 0) {
        if (boss && rules.bossSlowTenth)
            StartSlow(h.slow / 10.0f, h.timeSlow / 10.0f);
        else
            StartSlow(h.slow, h.timeSlow);
    }
    if (h.stun > 0) EnemyStun(h.stun);
    const bool heightOk = !rules.effectBaseTests || transform().position().y < 7;
    if (!_ignoreFallback && h.fallBack > 0 && heightOk) FalbackWithSpace(h.fallBack / 100.0f);
}

void Enemy::AttachByHero(data::HeroDataModel& h, bool /*isSkill*/, float damageBasePercent) {
    if (_isAway) return;
    PlayHitSound();
    const bool crit = shell::VqHelper::RandomPercent(h.CritRate / 100.0f);
    // The percentage scales the hero's damage first: 200 at 150 percent is 300 before debuff
    // factor, armour, crit and shield.
    float d = h.damage * damageBasePercent / 100.0f * DebuffFactor() / ArmorDivisor();
    if (crit) d += d * h.crit / 100.0f;
    TakeHitTintColor(Colors().EnemyHitColor);
    d -= d * shield;
    blood -= d;
    ShowNumber(d, crit);
    ApplyHit({0, 1}, false, false);
    if (blood <= 0) return;
    if (!shell::VqHelper::RandomPercent(h.percentEffect / 100.0f)) return;
    if (h.slow > 0) StartSlow(h.slow, h.timeSlow);
    if (h.stun > 0) EnemyStun(h.stun);
    if (!_ignoreFallback && h.fallBack > 0 && transform().position().y < 7) FalbackWithSpace(h.fallBack / 100.0f);
}

void Enemy::AttachByHero(data::HeroDataModel& h, Vector2 direction, bool /*isSkill*/, bool ignoreFallback) {
    ProjectileHitWith(h, direction, ignoreFallback, HitRules{});
}

void Enemy::ProjectileHitWith(data::HeroDataModel& h, Vector2 direction, bool ignoreFallback, const HitRules& rules) {
    if (IsDead() || _isAway) return;
    PlayHitSound();
    const Vector2 push = ignoreFallback ? Vector2{0, 0} : PushDirection(direction);
    const bool crit = shell::VqHelper::RandomPercent(h.CritRate / 100.0f);
    float d = (h.damage + (rules.addBonusDamage ? h.bonusDamage : 0)) * DebuffFactor();
    if (crit) d += d * h.crit / 100.0f;
    // Added before armour and shield, so the total counts what the hero dealt, not what the enemy
    // lost.
    if (rules.feedDpsMeter) shell::HeroStatManager::GetInstance()->totolDamage += static_cast<int64_t>(d);
    d /= ArmorDivisor();
    if (rules.gate && rules.gate(d)) return;
    d -= d * shield;
    ShowNumber(d, crit);
    blood -= d;
    if (blood <= 0) {
        ApplyHit(push, true, false);
        return;
    }
    TakeHitTintColor(Colors().EnemyHitColor);
    const bool effect = shell::VqHelper::RandomPercent(h.percentEffect / 100.0f);
    ShowHealthBar();
    ResizeHealthBar();
    // Receives the damage after armour and shield, so poison and burn scale with the real loss. It
    // does not depend on the effect roll. A push started here sets isFalback, and the one further
    // down is then dropped.
    TakeDebuff(h.GetPassive().get(), d);
    if (!effect || IsDead()) return;
    if (h.slow > 0) StartSlow(h.slow, h.timeSlow);
    if (h.stun > 0) EnemyStun(h.stun);
    const bool flagOk = !rules.knockBackNeedsFlag || !_ignoreFallback;
    // With knockBackAlways and a fallBack of 0, the push covers no distance but still holds the
    // mover for 0.1 s and applies the short slow.
    if (flagOk && (h.fallBack > 0 || rules.knockBackAlways)) FalbackWithSpace(h.fallBack / 100.0f);
}

// Takes no blood; it only flashes and rolls for slow, stun and push. Bosses get a tenth of the
// slow: 40 percent for 2 s becomes 4 percent for 0.2 s.
void Enemy::AttachByEffect(data::HeroDataModel& h, bool /*isSkill*/) {
    if (_isAway) return;
    TakeHitTintColor(Colors().EnemyHitColor);
    if (blood <= 0) {
        ApplyHit({0, 1}, false, false);
        return;
    }
    if (!shell::VqHelper::RandomPercent(h.percentEffect / 100.0f)) return;
    const bool boss = curEnemy.enemyType == data::EnemyType::Boss;
    if (h.slow > 0) StartSlow(boss ? h.slow / 10.0f : h.slow, boss ? h.timeSlow / 10.0f : h.timeSlow);
    if (h.stun > 0) EnemyStun(h.stun);
    if (!_ignoreFallback && h.fallBack > 0 && transform().position().y < 7) FalbackWithSpace(h.fallBack / 100.0f);
}

void Enemy::TakeDamage(int /*dmgType*/, float damage, Vector2 direction, const data::CharacterPassive& passive,
                       const std::string& /*fromStr*/) {
    PassiveHitWith(damage, direction, passive, nullptr);
}

void Enemy::PassiveHitWith(float damage, Vector2 direction, const data::CharacterPassive& passive,
                           const std::function<bool()>& dodged) {
    if (IsDead() || _isAway) return;
    PlayHitSound();
    // With a base percentage of 50, damage 200 gives 100 before debuff factor and armour; a shield
    // of 0.25 then leaves 75 if those two are 1.
    float t = passive.BaseHeroDamagePercent * damage / 100.0f * DebuffFactor() / ArmorDivisor();
    t -= t * shield;
    // A passive without an effect counts as None and deals no damage.
    const auto type = passive.AdditionEffect ? passive.AdditionEffect->Type : data::AdditionEffectType::None;
    // The dodge is asked only at the moment damage would be taken, so types that deal none never
    // ask for it.
    auto take = [&](int kind) {
        if (!dodged || !dodged()) DecreaseHP(t, direction, kind);
    };
    switch (type) {
        case data::AdditionEffectType::None: return;
        case data::AdditionEffectType::Critical:
        case data::AdditionEffectType::Fallback:
        case data::AdditionEffectType::DamageByPercent:
        case data::AdditionEffectType::AdditionDamage: take(static_cast<int>(type)); return;
        case data::AdditionEffectType::Burn: {
            auto it = std::find_if(_listDebuff.begin(), _listDebuff.end(),
                                   [](const auto& d) { return d.DebuffType == battle::Debuff::Type::Burn; });
            if (it == _listDebuff.end()) {
                _listDebuff.emplace_back();
                it = _listDebuff.end() - 1;
                it->DebuffType = battle::Debuff::Type::Burn;
            }
            // A second burn restarts the first instead of stacking. The entry is complete before
            // `take` runs, so a dodge avoids only the immediate damage; a duration of 3 means `t`
            // now and three more ticks. `it` must not be used after `take`, since a death empties
            // the list.
            it->Done = false;
            it->TempTimeCounter = 0;
            it->TempTimeTicks = 0;
            it->DamagePerSecond = t;
            it->Duration = passive.AdditionEffect->AValue1;
            it->TempTimeCounterTotal = it->Duration;
            take(kDamageBurn);
            return;
        }
        case data::AdditionEffectType::Lighting:
        case data::AdditionEffectType::Poison:
            ShowNumber(t, false);
            take(static_cast<int>(type));
            return;
    }
    engine::Log::Error("Enemy::TakeDamage: passive effect type out of range");
}

// Takes the amount as it is: armour and shield must have been applied by the caller. `type` picks
// the flash colour, with burn and poison having their own.
void Enemy::DecreaseHP(float trueDamage, Vector2 direction, int type) {
    blood -= trueDamage;
    ShowNumber(trueDamage, false);
    if (type > 7 || type < 0) {
        engine::Log::Error("Enemy::DecreaseHP: type out of range");
        return;
    }
    const auto& c = Colors();
    const engine::Color flash = type == kDamageBurn     ? c.EnemyBurnColor
                                : type == kDamagePoison ? c.EnemyPoisonColor
                                                        : c.EnemyHitColor;
    if (blood <= 0) {
        ApplyHit(direction, true, false);
    } else {
        TakeHitTintColor(flash);
        ShowHealthBar();
        ResizeHealthBar();
    }
}

namespace {
// Keeps one entry per type. A repeat restarts the clock and takes the new values even if they are
// weaker. TickDebuffs relies on there being a single poison, because it remembers only one slow
// share.
void ApplyOrRefresh(std::vector<battle::Debuff>& list, battle::Debuff::Type type, float dps, float duration,
                    float slow) {
    auto it = std::find_if(list.begin(), list.end(), [type](const auto& d) { return d.DebuffType == type; });
    if (it == list.end()) {
        list.emplace_back();
        it = list.end() - 1;
        it->DebuffType = type;
    }
    it->Done = false;
    it->TempTimeCounter = 0;
    it->TempTimeTicks = 0;
    it->DamagePerSecond = dps;
    it->Duration = duration;
    it->SlowPercent = slow;
    it->TempTimeCounterTotal = duration;
}
}  // namespace

void Enemy::TakeDebuff(const data::CharacterPassive* passive, float trueDamage) {
    if (!passive || !passive->AdditionEffect) return;
    const auto& e = *passive->AdditionEffect;
    switch (e.Type) {
        case data::AdditionEffectType::Poison:
            // AValue1 is the percentage of the hit dealt per second, AValue2 the duration and
            // AValue3 the slow. A hit of 40 with AValue1 25 burns off 10 per second.
            ApplyOrRefresh(_listDebuff, battle::Debuff::Type::Poison, trueDamage * e.AValue1 / 100.0f, e.AValue2,
                           e.AValue3);
            break;
        case data::AdditionEffectType::Burn:
            // Here the rate comes from BaseHeroDamagePercent and AValue1 is the duration, unlike
            // poison.
            ApplyOrRefresh(_listDebuff, battle::Debuff::Type::Burn,
                           trueDamage * passive->BaseHeroDamagePercent / 100.0f, e.AValue1, 0);
            break;
        case data::AdditionEffectType::Fallback:
            if (!_ignoreFallback && e.AValue1 > 0) FalbackWithSpace(e.AValue1 / 100.0f);
            break;
        default: break;
    }
}

void Enemy::OnHitDamage(float damage, float critPercent, float critDamage) {
    if (_isAway) return;
    const bool crit = critPercent >= engine::Random::Shared().Value();
    PlayHitSound();
    // critDamage is a fraction, not a percentage as in the hero hits: 10 with 0.5 becomes 15.
    // Armour plays no part in this method, only the debuff factor and shield.
    if (crit) damage += damage * critDamage;
    damage *= DebuffFactor();
    blood -= damage * (1 - shield);
    if (blood <= 0) {
        if (collider) collider->SetEnabled(false);
        if (_moveObj) _moveObj->SetEnabled(false);
        HideHealthBar();
        EnemyDie({0, 1});
    } else {
        ShowHealthBar();
        SetTintColor({255, 0, 0, 255});
        ResizeHealthBar();
    }
}

void Enemy::AttackByLarvaTrap(float bloodPercent) {
    if (IsDead() || _isAway) return;
    PlayHitSound();
    const float p = curEnemy.enemyType == data::EnemyType::Boss ? bloodPercent / 5.0f : bloodPercent;
    // The loss is a share of the starting blood, so it does not shrink as the enemy weakens. With
    // 500 blood and 0.1 it is 50 before armour and shield; a boss uses a fifth of the share and
    // loses 10.
    float loss = p * startBlood / ArmorDivisor();
    loss -= loss * shield;
    blood -= loss;
    ShowNumber(loss, false);
    if (blood > 0) {
        TakeHitTintColor(Colors().EnemyHitColor);
        return;
    }
    TakeHitTintColor(Colors().EnemyDefaultColor);
    if (collider) collider->SetEnabled(false);
    if (_moveObj) _moveObj->SetEnabled(false);
    HideHealthBar();
    EnemyDie({0, 0});
}

// ---- death --------------------------------------------------------------------------------------

void Enemy::DieLook(Vector2 direction, float alpha, bool deathEffect) {
    if (_buffController) _buffController->HideAll();
    enemyStatus = EnemyStatus::Die;
    // A death ends every burn and poison: nothing ticks on into a later life.
    ClearDebuffs();
    // Frozen during the push; the die clip, if there is one, sets the speed back to 1 when the
    // push ends.
    if (skeletonAnimation) skeletonAnimation->SetTimeScale(0);
    shell::SoundManager::GetInstance()->PlaySoundEnemyDie(curEnemy.charID, &transform());
    SetTintColor({255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))});
    auto& rng = engine::Random::Shared();
    // Each axis gets its own factor, so deaths do not all look alike. A direction of {0, 1} moves
    // the enemy up by 0.3 to 0.5 units.
    const float r1 = rng.Range(0.3f, 0.5f), r2 = rng.Range(0.3f, 0.5f);
    // A zero direction leaves the enemy where it is; the die clip follows the push.
    engine::Tweens::LocalMoveBy(gameObject(), {direction.x * r1, direction.y * r2, 0}, 0.1f)->OnComplete([this] {
        if (HasClip(die)) SetAnimation(die, 1, false);
        if (stunObj) stunObj->SetActive(false);
    });
    // Full width again, because the next SetUp reads this value as the maximum.
    if (heathSprite) heathSprite->size.x = heathStart;
    HideDust(footDust);
    if (_shadow && deathEffect) _shadow->SetActive(false);
    if (!deathEffect) return;
    const std::string& fx = data::PrefabsInGame::GetInstance()->GetPrefabEnemyDie();
    // An empty or unregistered effect name just means no burst.
    if (!fx.empty() && engine::Templates::Exists(fx)) {
        const Vector3 p = transform().position();
        if (auto* obj = engine::PoolManager::Get().Spawn(battle::pools::kVfx, fx, {p.x, p.y, -2}))
            engine::PoolManager::Get().Despawn(obj, 2);
    }
}

void Enemy::EnemyDie(Vector2 direction) {
    // Keeps OnEnemyDieing from being emitted again for an enemy that is already dead.
    if (IsDead()) return;
    DieLook(direction, 0.15f, true);
    // Comes after DieLook so that a running flash cannot restore the default tint over the faded
    // look. The signal goes out last, when the enemy's own clean-up is finished.
    StopEnemyRoutines();
    OnEnemyDieing.Emit(this);
}

// Kills without a hit: no damage number, no hit sound and no push.
void Enemy::DestroyEnemy() {
    if (IsDead()) return;
    blood = 0;
    if (collider) collider->SetEnabled(false);
    if (_moveObj) _moveObj->SetEnabled(false);
    HideHealthBar();
    EnemyDie({0, 0});
}

}  // namespace quorvel::enemies
