/*
 * Drives a hero in battle: stats, aiming, normal attacks, skills, buffs and holds. Held touches
 * and automatic attacks share one shot clock and both end in AttachNormal, which stores the aim
 * and plays the clip; the projectile leaves later, when the shooting event arrives. A skill clip
 * blocks new attacks until its delayed end call. The live stat block is shared by shots, buffs and
 * the damage figure, so a change to it here is followed by recomputing the interval and that
 * figure.
 */
#include "heroes/main/MainHeroIngameController.h"

#include <algorithm>
#include <string>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/GameStats.h"
#include "battle/ZoneModeController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteSheet.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "heroes/HeroBattle.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "heroes/targeting/InGameAreaClick.h"
#include "heroes/weapons/HeroWeaponManager.h"
#include "shell/SoundManager.h"
#include "shell/StringExtensions.h"

namespace quorvel::heroes {

namespace {
// Keys for delayed calls, so that a new attack or skill can cancel the one still pending.
constexpr const char* kChangeIdle = "ChangeIdle";
constexpr const char* kSkillEnd = "SkillEnd";

bool HeldNow() {
    auto* area = InGameAreaClick::GetInstance();
    return area && area->isHoldDown;
}
}  // namespace

void MainHeroIngameController::Awake() {
    _weapon2Manager = gameObject()->GetComponentsInChildren<HeroWeaponManager>(true);
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonRenderer>(true);
}

void MainHeroIngameController::OnEnable() {
    // StopShaking puts the camera back here.
    if (auto* cam = engine::Camera::main()) originalCameraPosition = cam->transform().position();
}

float MainHeroIngameController::ClipDuration(const std::string& clip) const {
    // Without a usable skeleton the length is 0, so calls timed from a clip get no delay.
    if (!skeletonAnimation || !skeletonAnimation->valid()) return 0;
    return skeletonAnimation->Duration(clip);
}

std::shared_ptr<SkillModel> MainHeroIngameController::SkillDef(int n) const {
    // Skills are numbered from 1; a number outside the list gives null, which callers have to
    // check.
    if (!CurHero || n < 1 || n > static_cast<int>(CurHero->skillList.size())) return nullptr;
    return CurHero->skillList[n - 1];
}

void MainHeroIngameController::SetAnimation(const std::string& aniName, float timeScale, bool loop) {
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    // The speed is set before the same-clip check, so a repeated request can change the speed
    // without restarting the clip.
    skeletonAnimation->SetTimeScale(timeScale);
    auto* current = skeletonAnimation->state().current();
    if (aniName == lastAnimation_ && current) return;
    lastAnimation_ = aniName;
    skeletonAnimation->SetAnimation(aniName, loop);
}

void MainHeroIngameController::RecomputeInterval() {
    float rate = _heroDataModel->atkRate;
    // A rate of 2 gives 0.5 s. A rate of 0 or less gives a million seconds, which in practice
    // stops the shooting and avoids dividing by zero.
    shootInterval = rate > 0 ? 1.0f / rate : 1e6f;
}

void MainHeroIngameController::SetMainHero(std::shared_ptr<CharacterModel> hero) {
    if (!hero) return;
    LayOutStars(starParent, starObj, hero->evolutionLevel);
    _heroData->SetHeroModel(hero);
    _heroDataModel->GetHeroData(_heroData);
    auto* zone = battle::ZoneModeController::GetInstance();
    if (zone->isInZoneMode) {
        // The zone buff multiplies the figures just loaded and must come before the interval is
        // computed: damage 100 with a buff of 0.2 becomes 120.
        _heroDataModel->damage *= 1 + zone->GetBuffValue(battle::ZoneModeBuffType::Damage);
        _heroDataModel->atkRate *= 1 + zone->GetBuffValue(battle::ZoneModeBuffType::atkSpeed);
    }
    // Set before the calls below, because the damage figure and the skill blocks read CurHero.
    CurHero = hero;
    RecomputeInterval();
    GetDPSHero();
    _weaponId = _heroData->weaponID;
    UpdateSkillData();
    Invoke([this] { UpdateWeapon(); }, 0.5f);
}

void MainHeroIngameController::MoveLookUp(engine::Vector3 point) {
    if (!heroPointLookUp) return;
    engine::Tweens::Kill(heroPointLookUp);  // an aim ends a glide home
    heroPointLookUp->transform().SetPosition(point);
}

void MainHeroIngameController::Update() {
    _idleTime += engine::Time::deltaTime();
    if (_idleTime > 3 && heroPointLookUp) {
        // Idle for a while: the aim glides back to straight ahead.
        engine::Tweens::Kill(heroPointLookUp);
        engine::Tweens::LocalMove(heroPointLookUp, {0, 2, 0}, 0.1f);
        // Restarting the count means the glide is started at most once every 3 s rather than on
        // each idle frame.
        _idleTime = 0;
    }
    if (!HeldNow() || _curHeroStatus == MainHeroStatus::TiedUp) return;
    auto& input = engine::Input::Current();
    if (input.touchCount() < 1) return;
    currentTime = engine::Time::time();
    // Strictly more than the interval and a tenth of a second, on the exact clock.
    if (!engine::Time::Exceeded(lastShootTime, shootInterval + 0.1f)) return;
    lastShootTime = currentTime;
    engine::Vector2 screen = input.mousePosition();
    auto* cam = engine::Camera::main();
    engine::Vector3 point = cam ? cam->ScreenToWorldPoint(screen) : engine::Vector3{screen.x, screen.y, 0};
    point.z = 0;
    // The floor of -2 limits only the look-up point; the shot below still heads for the touched
    // point itself.
    MoveLookUp({point.x, std::max(point.y, -2.0f), 0});
    auto start = MuzzlePosition();
    AttachNormal({point.x - start.x, point.y - start.y});
}

void MainHeroIngameController::Attack(engine::Vector2 /*direction*/, engine::GameObject* enemy) {
    _idleTime = 0;
    if (HeldNow() || _curHeroStatus == MainHeroStatus::TiedUp) {
        // Moving the clock on during a hold makes the first automatic shot after it wait a full
        // interval.
        lastShootTime = engine::Time::time();
        return;
    }
    currentTime = engine::Time::time();
    if (!engine::Time::Exceeded(lastShootTime, shootInterval)) return;
    // The interval is spent even when no enemy was passed.
    lastShootTime = currentTime;
    if (!enemy) return;
    auto p = enemy->transform().position();
    MoveLookUp({p.x, std::max(p.y, -2.5f), 0});
    auto start = MuzzlePosition();
    // The shot has a lower floor than the look-up point: an enemy at y = -5 is looked at as -2.5
    // but shot at as -5.
    AttachNormal({p.x - start.x, std::max(p.y, -6.0f) - start.y});
}

void MainHeroIngameController::AttachNormal(engine::Vector2 direction) {
    // An attack during a skill would cut off the skill's clip.
    if (isUsedSkill) return;
    attackDirection = direction;
    _idleTime = 0;
    float clip = ClipDuration(_atk1Asset);
    // Going through idle first changes the remembered clip name. Without it, a second attack in a
    // row would match the last name in SetAnimation and its clip would not restart.
    SetAnimation(_idleAsset, 1, true);
    float speed = 1, hold = clip;
    if (!(shootInterval > clip)) {
        // When the interval is not longer than the clip, the clip is sped up to end a little
        // early. A 1 s clip with a 0.6 s interval plays at 1 / 0.5 = 2 times speed, ends after 0.5
        // s and leaves 0.1 s before idle. The speed is capped at 30.
        speed = std::min(30.0f, clip / (shootInterval / 1.2f));
        hold = shootInterval;
    }
    SetAnimation(_atk1Asset, speed, false);
    // Turns are counted per attack started, not per projectile; SpinAttackEndEvent compares and
    // resets the count.
    _passiveTurnCount += 1;
    // The idle call of the previous attack would otherwise interrupt this clip.
    CancelInvoke(kChangeIdle);
    Invoke(
        kChangeIdle, [this] { SetAnimation(_idleAsset, 1, true); }, hold);
}

engine::Vector3 MainHeroIngameController::MuzzlePosition() const {
    return bulletStartPos ? bulletStartPos->transform().position() : transform().position();
}

void MainHeroIngameController::SpinAttackEndEvent() {
    if (!CurHero) return;
    const auto& passive = *CurHero->Passive;
    // The attack has already been counted, so with ValueToActive 3 the fourth attack fires the
    // passive. It replaces the normal shot of that turn.
    if (passive.ActiveType == PassiveActiveType::AfterXShootTurn && _passiveTurnCount >= passive.ValueToActive + 1) {
        DoPassive();
        _passiveTurnCount = 0;
        return;
    }
    NormalShot(true);
}

// Returns null for an empty or unknown template name, so callers test the result. The copy is
// instantiated rather than pooled, and it is tagged as a skill.
engine::GameObject* MainHeroIngameController::SpawnSkillCopy(const std::string& prefab, engine::Vector3 at) {
    if (prefab.empty() || !engine::Templates::Exists(prefab)) return nullptr;
    auto* obj = engine::Templates::Instantiate(prefab, at);
    if (obj) obj->tag = battle::tags::kSkill;
    return obj;
}

void MainHeroIngameController::FireProjectile(const std::string& prefab, engine::Vector2 dir, float scale) {
    if (prefab.empty() || !engine::Templates::Exists(prefab)) return;
    auto* obj = engine::PoolManager::Get().Spawn(battle::pools::kBullet, prefab, MuzzlePosition());
    if (!obj) return;
    // A scale of 0 means the object keeps the size it came with.
    if (scale > 0) obj->transform().localScale = {scale, scale, 0};
    auto* bullet = obj->GetComponent<BulletPlayerNormal>();
    if (!bullet) return;
    // Without a hero the speed falls back to 0.5.
    bullet->SetDirectionWithSpeed({dir.x, dir.y, 0}, CurHero ? CurHero->NormalBulletSpeed : 0.5f);
    bullet->SetHeroDataModel(_heroDataModel);
    shell::SoundManager::GetInstance()->PlaySoundShoot(CurHero.get(), &transform());
}

void MainHeroIngameController::NormalShot(bool withBonus) {
    // The bonus is written into the shared block just before firing, because the projectile
    // receives that block. Without withBonus the value from an earlier shot stays in place.
    if (withBonus) _heroDataModel->bonusDamage = bonusDamage;
    FireProjectile(bulletPrefab, attackDirection, 0);
}

float MainHeroIngameController::ExpectedHit() const {
    float d = _heroDataModel->damage, c = _heroDataModel->CritRate, k = _heroDataModel->crit;
    // Both crit figures are percentages. With damage 200, CritRate 150 and crit 20 the extra is
    // 20% of 300, so the result is 260.
    return d + k * (d * c / 100.0f) / 100.0f;
}

double MainHeroIngameController::PassiveTerm(float factor) const {
    int n = CurHero ? CurHero->Passive->ValueToActive : 0;
    // A hero without a turn count adds nothing, which also avoids dividing by zero. Otherwise the
    // passive is spread over its turns: factor 3, damage 100 and 5 turns add 60.
    if (n <= 0) return 0;
    return static_cast<double>(factor) * _heroDataModel->damage / n;
}

int64_t MainHeroIngameController::PublishDPS(const char* label, double dps) {
    int64_t figure = RoundHalfEven(dps);
    engine::Log::Debug(std::string(label) + std::to_string(figure));
    if (auto* stats = battle::GameStats::GetInstance()) stats->mainHeroDPS = figure;
    return figure;
}

// Skills, passives and buffs.

void MainHeroIngameController::UpdateSkillData() {
    if (!CurHero) return;
    std::shared_ptr<HeroDataModel> blocks[3] = {_skill1Data, _skill2Data, _skill3Data};
    for (int n = 1; n <= 3; ++n) {
        auto skill = SkillDef(n);
        if (!skill) continue;
        // The block is filled for each skill present, learned or not; the checks below only decide
        // whether a passive takes effect now.
        blocks[n - 1]->GetDataFromSkill(*skill, CurHero);
        // CheckLearnSkill counts from 0 while SkillDef counts from 1.
        if (!CurHero->CheckLearnSkill(n - 1) || skill->Kind != SkillKind::Passive) continue;
        // The first skill also needs a hero level strictly above its own: a characterLevel of 5
        // takes effect from level 6.
        if (n == 1 && !(skill->characterLevel < CurHero->level)) continue;
        UsedPassiveSkill(*skill);
    }
}

std::shared_ptr<HeroDataModel> MainHeroIngameController::GetSkillData(int skillIndex) const {
    // Both 0 and 1 give the first block, and whatever is not 0, 1 or 2 gives the third.
    if (skillIndex == 0 || skillIndex == 1) return _skill1Data;
    if (skillIndex == 2) return _skill2Data;
    return _skill3Data;
}

void MainHeroIngameController::PlaySkillClip(const std::string& clip) {
    _idleTime = 0;
    isUsedSkill = true;
    SetAnimation(clip, 1, false);
    // A pending idle call from a normal attack would cut the skill clip short, and the end call of
    // an earlier skill would clear isUsedSkill too soon.
    CancelInvoke(kChangeIdle);
    CancelInvoke(kSkillEnd);
    Invoke(
        kSkillEnd,
        [this] {
            SetAnimation(_idleAsset, 1, true);
            isUsedSkill = false;
        },
        ClipDuration(clip));
}

void MainHeroIngameController::UsedSkill1(engine::Vector2) {
    if (skill1Ready) PlaySkillClip(_skill1Asset);
}

void MainHeroIngameController::UsedSkill2() {
    if (skill2Ready) PlaySkillClip(_skill2Asset);
}

void MainHeroIngameController::UsedSkill3(engine::Vector2) {
    if (skill3Ready) PlaySkillClip(_skill3Asset);
}

// Skips the ready check, for callers that made it before the cast, as the ice priest does.
void MainHeroIngameController::UsedSkill1Anim() { PlaySkillClip(_skill1Asset); }

void MainHeroIngameController::UsedPassiveSkill(const SkillModel& skill) {
    if (skill.Kind != SkillKind::Passive || skill.targetType != SkillTarget::Hero) return;
    switch (skill.skillTypes) {
        case SkillType::BulfOne:
        case SkillType::BulfAll:
            TakeBuff(skill);
            _heroDataModel->AddBulfFromSkill(skill);
            // The buff may have changed the attack rate, so the interval has to follow before the
            // next shot is timed.
            RecomputeInterval();
            GetDPSHero();
            if (skill.skillTypes == SkillType::BulfAll) {
                // Skills are stored and compared by address: applying the same object again does
                // not list it twice, and the object has to outlive its entry.
                if (std::find(teamPassives_.begin(), teamPassives_.end(), &skill) == teamPassives_.end())
                    teamPassives_.push_back(&skill);
                if (auto* castle = battle::CastleIngameController::GetInstance()) castle->SetBuffForAllies(skill);
            }
            break;
        // These types are accepted without a warning but change no stats here.
        case SkillType::Line:
        case SkillType::CycleAoe:
        case SkillType::Aura:
        case SkillType::AOEBuyTime: break;
        default:
            engine::Log::Warning("passive skill " + std::to_string(skill.skillID) + " has a type that applies nothing");
            break;
    }
}

void MainHeroIngameController::UsedSkillBulfActive(const SkillModel& skill) {
    TakeBuff(skill);
    _heroDataModel->AddBulfFromSkill(skill);
    RecomputeInterval();
    GetDPSHero();
    if (auto* castle = battle::CastleIngameController::GetInstance()) castle->SetBuffForAllies(skill);
    // Only an active skill's buff is timed; another kind stays in force.
    if (skill.Kind == SkillKind::Active) StartCoroutine(RemoveBulfActive(skill));
}

// The skill is taken by value because the caller's reference may be gone when the wait ends, and
// the removal must use the figures that were added.
engine::Routine MainHeroIngameController::RemoveBulfActive(SkillModel skill) {
    co_await engine::WaitSeconds(skill.duaration);
    _heroDataModel->RemoveBulfSkillActive(skill);
    RecomputeInterval();
    GetDPSHero();
}

void MainHeroIngameController::UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf) {
    // Runs after each change of the live block. When one block replaces another, only Applied is
    // reported, after the old block has been taken off.
    _SkillBulf.Apply(*this, *_heroDataModel, std::move(skillBulf), [this](TimedStatBlock::Change change) {
        RecomputeInterval();
        engine::Log::Debug(
            std::string(change == TimedStatBlock::Change::Applied ? "shootInterval 1==>" : "shootInterval 2==>") +
            std::to_string(shootInterval));
        GetDPSHero();
    });
}

void MainHeroIngameController::TakeBuff(const SkillModel& skillInfo) {
    if (auto* gp = battle::GamePlayController::GetInstance()) gp->MainHeroTakeBuff(gameObject(), skillInfo);
}

// Tie-up and stun: the hero is held until the latest end of every running
// timer, and each marker goes when its own latest timer ends.

void MainHeroIngameController::TiedUpHero(float time) {
    _curHeroStatus = MainHeroStatus::TiedUp;
    if (tiedUpObj) tiedUpObj->SetActive(true);
    // The later end wins: a 3 s tie at time 0 and a 1 s tie at time 1 keep the end at 3, so the
    // shorter timer finds nothing to release at 2.
    tiedUpUntil_ = std::max(tiedUpUntil_, engine::Time::DueIn(time));
    StartCoroutine(EndHold(time, false));
}

void MainHeroIngameController::StunHero(float time) {
    // A stun uses the same status as a tie-up, because that is what the attack checks test; only
    // the marker and the end time are separate.
    _curHeroStatus = MainHeroStatus::TiedUp;
    if (stunObj) stunObj->SetActive(true);
    stunUntil_ = std::max(stunUntil_, engine::Time::DueIn(time));
    StartCoroutine(EndHold(time, true));
}

engine::Routine MainHeroIngameController::EndHold(float time, bool stun) {
    co_await engine::WaitSeconds(time);
    using engine::Time;
    if (stun && Time::Reached(stunUntil_) && stunObj) stunObj->SetActive(false);
    if (!stun && Time::Reached(tiedUpUntil_) && tiedUpObj) tiedUpObj->SetActive(false);
    // With a stun until 2 and a tie-up until 5, the stun marker goes at 2 but the hero is held
    // until 5.
    if (Time::Reached(std::max(stunUntil_, tiedUpUntil_))) _curHeroStatus = MainHeroStatus::Normal;
}

void MainHeroIngameController::CameraShake() {
    auto* cam = engine::Camera::main();
    if (!cam || !(shakeAmt > 0)) return;
    auto p = cam->transform().position();
    float r = engine::Random::SharedValue();
    // A random value from 0 to 1 becomes an offset from -shakeAmt to +shakeAmt: 0.75 with shakeAmt
    // 0.2 gives 0.1. Offsets build on the current position, so the camera drifts until StopShaking
    // restores it.
    p.y += r * 2 * shakeAmt - shakeAmt;
    cam->transform().SetPosition(p);
}

void MainHeroIngameController::StopShaking() {
    // Cancelled before the camera is put back, so that no further shake moves it again.
    CancelInvoke("CameraShake");
    if (auto* cam = engine::Camera::main()) cam->transform().SetPosition(originalCameraPosition);
}

void MainHeroIngameController::UpdateWeapon() {
    if (!_heroData) return;
    for (auto& item : _heroData->listItems) {
        if (!item || item->itemType != ItemType::Weapon) continue;
        std::string path = quorvel::shell::StringExtensions::RemoveRedundantResourceLink(item->spritePath);
        auto sprite = engine::SpriteSheet::LoadSprite(path);
        // A sprite that cannot be loaded still gives an asset, with an empty sprite. All the
        // hero's weapon managers share this one asset.
        auto asset = std::make_shared<EquipAsset>(EquipType::Sword, sprite ? *sprite : engine::Sprite{});
        for (auto* w : _weapon2Manager)
            if (w) w->Equip(asset);
        // Only the first weapon in the list is used.
        return;
    }
}

}  // namespace quorvel::heroes
