/*
 * Build picks one of three set-ups (preset, drafted or the player's own) and starts LoadHeroes,
 * which places the heroes, totals their stats and ends in FinishLoad. Until then Update does
 * nothing, because it waits for isFinishLoad and a game status of Play. Afterwards blows, heals
 * and regeneration all change the hit points through SetCurrentBlood, which also refreshes the
 * label, bar and wall. Timed effects run as coroutines that share state through flags such as
 * isShielded, isGameOver and isCastleBlinking_. Placement must come before the totals, since each
 * ally adds its share to supportBlood and regainBuff.
 */
#include "battle/CastleIngameController.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleNames.h"
#include "battle/EnemyBulf.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/IEndlessWaveDriver.h"
#include "battle/IEnemy.h"
#include "battle/IEnemyProjectile.h"
#include "battle/IHeroSlots.h"
#include "battle/ZoneModeController.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"

namespace quorvel::battle {

using data::GameDataManager;

namespace {

// A copy of a hero with copies of its skills, so a preset changes nothing shared.
std::shared_ptr<data::CharacterModel> PrivateCopy(const std::shared_ptr<data::CharacterModel>& hero) {
    if (!hero) return nullptr;
    auto copy = std::make_shared<data::CharacterModel>(*hero);
    // Copying the model copies just the pointers to its skills, so each skill is cloned too.
    // Otherwise the preset's skill levels would be written into the roster's hero.
    for (auto& skill : copy->skillList)
        if (skill) skill = std::make_shared<data::SkillModel>(*skill);
    return copy;
}

// The difference is taken in float, so a falling channel gives a negative step instead of wrapping
// round. Alpha 0 to 150 at k = 0.5 gives 75. Callers keep k between 0 and 1, which keeps the
// result inside a byte.
engine::Color Lerp(engine::Color a, engine::Color b, float k) {
    auto mix = [k](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * k));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// The two colours differ in alpha alone, so the blink fades the same red in and out.
const engine::Color kDamageDefault{255, 60, 40, 0};
const engine::Color kDamageHit{255, 60, 40, 150};

}  // namespace

// A castle whose battle still runs keeps its place and the newcomer destroys itself. One that is
// already game over is replaced, so a new battle can begin before the old castle is gone.
void CastleIngameController::Awake() {
    if (engine::SceneInstance<CastleIngameController>::Get() &&
        engine::SceneInstance<CastleIngameController>::Get() != this &&
        !engine::SceneInstance<CastleIngameController>::Get()->isGameOver) {
        engine::Destroy(gameObject());
        return;
    }
    engine::SceneInstance<CastleIngameController>::Publish(this, *this);
}

void CastleIngameController::OnDestroy() { engine::SceneInstance<CastleIngameController>::Withdraw(this); }

void CastleIngameController::Start() {
    // A castle that lost the contest in Awake must not build, or it would start a second hero
    // entrance.
    if (engine::SceneInstance<CastleIngameController>::Get() != this) return;
    if (buildOnStart) Build();
}

// Level 4 gives 2 seconds and each further level half a second more, so level 10 gives 5.
float CastleIngameController::ShieldSeconds(int level) { return level < 4 ? 0.0f : 2.0f + (level - 4) * 0.5f; }

// The result is a fraction, not a percentage: level 10 gives 3 * 0.5 / 100 = 0.015. Level 7 and
// below give 0, which LoadHeroes takes as no trap.
float CastleIngameController::LavaShare(int level) { return level <= 7 ? 0.0f : (level - 7) * 0.5f / 100.0f; }

// Each branch must leave castleLevelRow non-null, because ComputeBloodAndArmor and Update read it
// without a test. An empty level table therefore gets a default row.
void CastleIngameController::Build() {
    auto* store = CastleManager::GetInstance();
    store->GetCastleData();
    if (store->curCastleModel) curCastleModel.CopyFromOther(*store->curCastleModel);
    auto* dm = GameDataManager::GetInstance();
    auto* roster = dm ? dm->playerData.get() : nullptr;
    auto* zone = ZoneModeController::GetInstance();

    if (isTutorial) {
        // The preset works on private copies: the shared castle table, the
        // tutorial allies and the roster keep their own values.
        if (!curCastleModel.listLevelUp.empty()) {
            // CopyFromOther shares the level rows with the store, so the last row is cloned before
            // its armour is changed.
            castleLevelRow = std::make_shared<CastleLevelupModel>(*curCastleModel.listLevelUp.back());
            castleLevelRow->armor = 500;
        } else {
            castleLevelRow = std::make_shared<CastleLevelupModel>();
        }
        // The level is fixed at 10 whichever row was taken. ShieldSeconds and LavaShare read this
        // number, so the preset has a 5 second shield and a lava share of 0.015.
        castleLevel = 10;
        curCastleModel.level = 10;
        for (const auto& [slot, ally] : store->listSupportHeroTutorial) {
            auto copy = PrivateCopy(ally);
            if (!copy) continue;
            copy->level = 25;
            copy->evolutionLevel = 2;
            listSupportHero[slot] = copy;
        }
        auto* play = GamePlayController::GetInstance();
        auto hero = (play && play->isTrial && dm) ? dm->GetMainHeroWithId(dm->trialTestHero)
                                                  : (dm ? dm->GetMainHero() : nullptr);
        mainHeroModel = PrivateCopy(hero);
        if (mainHeroModel) {
            mainHeroModel->level = 35;
            mainHeroModel->evolutionLevel = 3;
            const int skillLevels[3] = {40, 30, 40};
            // The second bound covers a hero with fewer than three skills.
            for (size_t i = 0; i < 3 && i < mainHeroModel->skillList.size(); ++i)
                if (mainHeroModel->skillList[i]) mainHeroModel->skillList[i]->level = skillLevels[i];
        }
        mainHeroData = std::make_shared<data::HeroData>();
    } else if (isInBossPvp) {
        // The drafted line-up, on the castle's tenth level row.
        if (dm) dm->trialTestHero = 0;
        const size_t rows = curCastleModel.listLevelUp.size();
        // A table too short for the wanted row falls back to its last one, and castleLevel follows
        // as index plus one. The empty case is split off first because rows - 1 would wrap round
        // for an unsigned zero.
        const size_t row = rows == 0 ? 0 : std::min<size_t>(kBossPvpCastleRow, rows - 1);
        castleLevelRow = rows > 0 && curCastleModel.listLevelUp[row]
                             ? std::make_shared<CastleLevelupModel>(*curCastleModel.listLevelUp[row])
                             : std::make_shared<CastleLevelupModel>();
        castleLevel = static_cast<int>(row) + 1;
        curCastleModel.level = castleLevel;
        listSupportHero = pvpAllies;
        mainHeroModel = pvpMainHero;
        // A fresh stat block is used so that SetHeroModel below does not overwrite the roster's
        // own block with the drafted hero.
        mainHeroData = std::make_shared<data::HeroData>();
    } else {
        if (dm) dm->trialTestHero = 0;
        castleLevel = std::max(1, curCastleModel.level);
        castleLevelRow = curCastleModel.LevelRow(castleLevel);
        if (!castleLevelRow) castleLevelRow = std::make_shared<CastleLevelupModel>();
        listSupportHero = store->listSupportHero;
        mainHeroModel = dm ? dm->GetMainHero() : nullptr;
        mainHeroData = roster ? roster->_mainHeroData : std::make_shared<data::HeroData>();
        // This can switch the fast entrance on but does not clear a value set beforehand.
        fastLoad = fastLoad || (zone->isInZoneMode && zone->currentWave > 1);
    }
    // The stats must be filled before LoadHeroes runs, since the totals and the regeneration read
    // hit points, armour and regain from them.
    if (mainHeroModel && mainHeroData) mainHeroData->SetHeroModel(mainHeroModel);
    supportBlood = 0;
    StartCoroutine(LoadHeroes());
}

// The allies' hit points and the zone bonus are left out, so this can be lower than the battle's
// maximum. It also replaces castleLevelRow, which later regeneration reads.
float CastleIngameController::GetCastleBlood() {
    castleLevelRow = curCastleModel.LevelRow(curCastleModel.level);
    if (!castleLevelRow) castleLevelRow = std::make_shared<CastleLevelupModel>();
    return (mainHeroData ? mainHeroData->GetHeroBlood() : 0.0f) + castleLevelRow->blood;
}

void CastleIngameController::ShowArrival(engine::GameObject* slot) {
    // An empty or unknown template name simply means no effect is shown.
    if (!slot || showHeroParticle.empty() || !engine::Templates::Exists(showHeroParticle)) return;
    if (auto* fx = engine::Templates::Instantiate(showHeroParticle, slot->transform().position(), slot->parent()))
        engine::Destroy(fx, 3.0f);
}

void CastleIngameController::PlaceMainHero() {
    if (mainHero && mainHeroModel) mainHero->SetMainHero(*mainHeroModel);
}

// The key must be 1 to 4 and have a non-null hero in listSupportHero. LoadHeroes checks this
// before the call, and the entry is dereferenced here without another test.
void CastleIngameController::PlaceAlly(int key) {
    auto it = listSupportHero.find(key);
    const size_t index = static_cast<size_t>(key - 1);
    if (allySlotObjects[index]) allySlotObjects[index]->SetActive(true);
    data::HeroDataModel* stats = nullptr;
    if (allies[index]) {
        allies[index]->SetAlliesHero(*it->second, 0);
        stats = allies[index]->GetHeroDataModel();
    }
    float allyBlood = 0, allyRegain = 0;
    if (stats) {
        allyBlood = stats->blood;
        allyRegain = stats->regain;
    } else {
        // With no stat block from a slot object, the stats are worked out from the model, so the
        // ally still counts towards the castle's totals.
        auto local = std::make_shared<data::HeroData>();
        local->SetAlliesHeroModel(it->second);
        allyData_[key] = local;
        allyBlood = local->GetHeroBlood();
        allyRegain = local->GetHeroRegain();
    }
    // The fraction of each ally is dropped before adding: 120.7 and 80.6 hit points add 200, not
    // 201.
    supportBlood += static_cast<int>(allyBlood);
    regainBuff += allyRegain;
}

engine::Routine CastleIngameController::LoadHeroes() {
    if (!fastLoad) {
        co_await engine::WaitSeconds(0.1f);
        if (!isTutorial) co_await engine::WaitSeconds(1.0f);
        ShowArrival(mainHeroSlotObject);
        co_await engine::WaitSeconds(0.3f);
    }
    PlaceMainHero();
    if (!fastLoad) shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Equip_sfx);
    for (int key = 1; key <= 4; ++key) {
        const size_t index = static_cast<size_t>(key - 1);
        // The count comes first because operator[] would insert an empty entry for a missing key.
        // Null entries are erased, so later code such as StunAllHero can take a present key as a
        // filled slot.
        if (!listSupportHero.count(key) || !listSupportHero[key]) {
            listSupportHero.erase(key);
            if (allySlotObjects[index]) allySlotObjects[index]->SetActive(false);
            continue;
        }
        if (!fastLoad) {
            ShowArrival(allySlotObjects[index]);
            co_await engine::WaitSeconds(key == 1 ? 0.5f : 0.2f);
        }
        PlaceAlly(key);
        if (!fastLoad) shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Equip_sfx);
    }
    // This has to follow the loop, which sums supportBlood, and precede LavaTrap, whose loop ends
    // at once while curBlood is 0.
    ComputeBloodAndArmor();
    if (LavaShare(castleLevel) > 0 && castleLarva) {
        castleLarva->SetActive(true);
        lavaRoutine_ = StartCoroutine(LavaTrap());
    }
    if (!fastLoad) co_await engine::WaitSeconds(0.5f);
    FinishLoad();
}

// The flag lets Update run and the spawner's object is woken, so enemies appear after the castle
// has its hit points.
void CastleIngameController::FinishLoad() {
    isFinishLoad = true;
    if (enemyWaveManager) enemyWaveManager->SetActive(true);
    // The main hero's share joins the allies' before the cap: 70 from allies and 45 from the hero
    // give 100.
    regainBuff = std::min(regainBuff + (mainHeroData ? mainHeroData->GetHeroRegain() : 0.0f), 100.0f);
}

void CastleIngameController::ComputeBloodAndArmor() {
    const float heroBlood = mainHeroData ? mainHeroData->GetHeroBlood() : 0.0f;
    blood = maxCastleBlood = heroBlood + castleLevelRow->blood + static_cast<float>(supportBlood);
    float start = blood;
    auto* zone = ZoneModeController::GetInstance();
    if (zone->isInZoneMode && !isTutorial) {
        blood = blood * (1 + zone->GetBuffValue(ZoneModeBuffType::MaxHp));
        start = zone->currentBloodRate * blood;
    }
    SetCurrentBlood(start);
    armor = (mainHeroData ? mainHeroData->GetHeroArmor() : 0.0f) + castleLevelRow->armor;
}

void CastleIngameController::SetCurrentBlood(float value) {
    // The larger maximum is the cap, so a heal cannot overshoot. There is no lower bound here:
    // code that deals damage must raise a negative result to 0 before calling.
    curBlood = std::min(value, std::max(blood, maxCastleBlood));
    if (lblBlood) lblBlood->text = engine::numfmt::Grouped(std::nearbyint(curBlood));
    if (imgHeath) imgHeath->fillAmount = blood > 0 ? std::clamp(curBlood / blood, 0.0f, 1.0f) : 0.0f;
    ShowWallState();
}

// A share of 0.5 shows the second look and 0.2 the third. Without a first look nothing is
// switched, and a maximum of 0 counts as undamaged.
void CastleIngameController::ShowWallState() {
    if (!wallStates[0]) return;
    const float share = blood > 0 ? curBlood / blood : 1.0f;
    const int state = share > 0.6f ? 0 : (share > 0.3f ? 1 : 2);
    for (int i = 0; i < 3; ++i)
        if (wallStates[static_cast<size_t>(i)]) wallStates[static_cast<size_t>(i)]->SetActive(i == state);
}

void CastleIngameController::Update() {
    auto* play = GamePlayController::GetInstance();
    if (!isFinishLoad || !play || play->gameStatus != GameStatus::Play) return;
    counterTime += engine::Time::deltaTicks();
    if (counterTime < engine::Time::kTicksPerSecond) return;
    counterTime = 0;
    // The cap of 100 covers the three hero sources together, and the row's regain comes on top.
    // Sources of 50, 20 and 60 with a row of 5 give 105, which a zone Regen buff of 0.1 then
    // raises to 115.5.
    float heal = std::min(regainBuffSkill + additionRegen_ + regainBuff, 100.0f) + castleLevelRow->regain;
    auto* zone = ZoneModeController::GetInstance();
    if (zone->isInZoneMode) heal *= 1 + zone->GetBuffValue(ZoneModeBuffType::Regen);
    SetCurrentBlood(curBlood + heal);
    // The shield is tested on this one-second beat, after the heal, and not when a blow lands.
    // With maxCastleBlood at 1800 it rises at 720 or less, whatever the zone bonus.
    if (castleShield && castleLevel >= 4 && curBlood <= 0.4f * maxCastleBlood && !isUsedShield) {
        isUsedShield = true;
        StartCoroutine(Shield(ShieldSeconds(castleLevel)));
    }
}

// While the flag is set both EnemyAttack forms return early and DamageOverTime deals 0. The caller
// must have checked castleShield.
engine::Routine CastleIngameController::Shield(float seconds) {
    isShielded = true;
    castleShield->SetActive(true);
    co_await engine::WaitSeconds(seconds);
    isShielded = false;
    castleShield->SetActive(false);
}

engine::Routine CastleIngameController::LavaTrap() {
    const float share = LavaShare(castleLevel);
    while (curBlood > 0) {
        // The wait comes first, so enemies get a second before the first burn.
        co_await engine::WaitSeconds(1.0f);
        if (!castleLarva) co_return;
        const engine::Vector3 at = castleLarva->transform().position();
        const int layer = engine::PhysicsLayers::NameToLayer(tags::kEnemy);
        // If the enemy layer has no index, the box searches all layers and the tag test below
        // still picks out the enemies.
        const engine::LayerMask mask = layer >= 0 ? engine::PhysicsLayers::Bit(layer) : engine::kAllLayers;
        for (auto* hit : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {12, 2}, 0, mask)) {
            if (!hit || !hit->gameObject() || hit->gameObject()->tag != tags::kEnemy) continue;
            if (auto* enemy = hit->gameObject()->GetComponent<IEnemy>()) enemy->AttackByLarvaTrap(share);
        }
    }
}

// The global buff is a percentage, and armour divides the blow instead of subtracting from it. A
// blow of 100 with a buff of 20 becomes 120; total armour of 200 halves it to 60, and 400 leaves
// 40. More armour therefore never blocks a blow completely.
float CastleIngameController::BlowDamage(float damage) const {
    float raised = damage + damage * EnemyBulf::GetInstance()->damageBulf / 100.0f;
    return raised / (1.0f + (armor + armorBulf) * 0.005f);
}

// Status and flag are set before the spawner and popups are called, so they already see a finished
// battle. They also stop EnemyAttack from declaring defeat twice. The endless driver is told when
// there is no wave spawner.
void CastleIngameController::Defeat() {
    auto* play = GamePlayController::GetInstance();
    if (play) play->gameStatus = GameStatus::GameOver;
    isGameOver = true;
    if (auto* spawner = EnemyWaveManager::GetInstance())
        spawner->OnGameOver();
    else if (auto* endless = IEndlessWaveDriver::Instance)
        endless->OnGameOver();
    auto* host = GamePopupInGameController::GetInstance();
    if (!host) return;
    if (isInBossPvp)
        host->ShowPopupBossPVPResult();
    else
        host->ShowPopupLose();
}

void CastleIngameController::EnemyAttack(float damage, float stun) {
    if (isImmortal || isShielded) return;
    shell::SoundManager::GetInstance()->PlaySoundCastleAttack();
    float next = curBlood - BlowDamage(damage);
    if (!shakeGuard_) {
        shakeGuard_ = true;
        // The castle is passed as a parameter because a coroutine keeps its parameters, while
        // captures would die with the temporary lambda. The guard makes blows landing within about
        // 0.4 seconds share one shake.
        StartCoroutine([](CastleIngameController* self) -> engine::Routine {
            co_await engine::EndOfFrame();
            if (auto* cam = engine::Camera::main()) cam->ShakePreset("CastleTakeHitPreset");
            co_await engine::WaitSeconds(0.4f);
            self->shakeGuard_ = false;
        }(this));
    }
    if (!isCastleBlinking_) StartCoroutine(Blink());
    if (isTutorial && next < 100) next = 100;
    auto* play = GamePlayController::GetInstance();
    // The test is strict: a blow of 50 against 50 hit points leaves 0 and the battle goes on until
    // another blow goes below. Outside Play a blow still lowers the hit points but cannot cause
    // defeat.
    if (next < 0 && !isGameOver && play && play->gameStatus == GameStatus::Play) {
        ResetWarningImage();
        Defeat();
        next = 0;
    }
    SetCurrentBlood(std::max(next, 0.0f));
    if (stun > 0) StunAllHero(stun);
}

void CastleIngameController::EnemyAttack(const IEnemyProjectile& enemyBullet) {
    // Returning here also discards the projectile's stun and damage over time, so a shielded
    // castle takes none of its effects.
    if (isImmortal || isShielded) return;
    shell::SoundManager::GetInstance()->PlaySoundCastleAttack();
    float next = curBlood - BlowDamage(enemyBullet.damage);
    if (isTutorial && next < 100) next = 100;
    auto* play = GamePlayController::GetInstance();
    if (next < 0 && !isGameOver && play && play->gameStatus == GameStatus::Play) {
        Defeat();
        next = 0;
    }
    SetCurrentBlood(std::max(next, 0.0f));
    if (enemyBullet.stun > 0) StunAllHero(enemyBullet.stun);
    if (enemyBullet.dpsDamage > 0 && enemyBullet.dpsTime > 0)
        CastleDPSDamage(enemyBullet.dpsDamage, enemyBullet.dpsTime);
    if (auto* cam = engine::Camera::main()) cam->ShakePreset("CastleTakeHitPreset");
    if (!isCastleBlinking_) StartCoroutine(Blink());
}

void CastleIngameController::CastleDPSDamage(float damage, float time) { StartCoroutine(DamageOverTime(damage, time)); }

engine::Routine CastleIngameController::DamageOverTime(float damage, float time) {
    float t = time;
    while (t >= 0) {
        co_await engine::WaitSeconds(1.0f);
        auto* play = GamePlayController::GetInstance();
        // Time spent outside Play is not taken from t, so a pause delays the effect instead of
        // using it up.
        if (isGameOver || !play || play->gameStatus != GameStatus::Play) continue;
        // The damage is taken as given, without BlowDamage, so neither armour nor the global buff
        // changes it. A tick under the shield deals nothing but still uses up time.
        float next = curBlood - (isShielded ? 0.0f : damage);
        t -= 1;
        const bool fell = next < 0;
        if (fell) next = 0;
        SetCurrentBlood(next);
        if (fell) co_return;
    }
}

// The flag keeps a second blink from fighting over the colour. Each half lasts 0.5 seconds: the
// rise is eased, so at its midpoint 0.875 of the way gives alpha 131, and the fall is linear.
engine::Routine CastleIngameController::Blink() {
    isCastleBlinking_ = true;
    if (imgCastleTakeDmg) {
        imgCastleTakeDmg->SetEnabled(true);
        imgCastleTakeDmg->color = kDamageDefault;
        for (float t = 0; t < 0.5f;) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            const float k = std::min(t / 0.5f, 1.0f);
            const float eased = 1 - (1 - k) * (1 - k) * (1 - k);
            if (imgCastleTakeDmg) imgCastleTakeDmg->color = Lerp(kDamageDefault, kDamageHit, eased);
        }
        for (float t = 0; t < 0.5f;) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            if (imgCastleTakeDmg) imgCastleTakeDmg->color = Lerp(kDamageHit, kDamageDefault, std::min(t / 0.5f, 1.0f));
        }
        if (imgCastleTakeDmg) imgCastleTakeDmg->SetEnabled(false);
    }
    isCastleBlinking_ = false;
}

void CastleIngameController::ResetWarningImage() {
    if (!imgCastleTakeDmg) return;
    imgCastleTakeDmg->SetEnabled(false);
    imgCastleTakeDmg->color = kDamageDefault;
}

void CastleIngameController::HealFromHero(float bloodPecent) {
    // The percentage is of the maximum after the zone bonus: 10 with a maximum of 2160 heals 216.
    SetCurrentBlood(curBlood + blood * bloodPecent / 100.0f);
}

void CastleIngameController::IncreaseAdditionRegenHP(float value) { additionRegen_ = std::min(value, 50.0f); }

void CastleIngameController::RemoveAdditionRegenHP() { additionRegen_ = 0; }

// Level 1 gets the base values and each later level one step more. A flat 5 with step 2 at level 4
// gives 11; 10 percent with step 1 gives 13 percent of a damage of 200, so 26 more. The sum of 37
// is under the cap of 50.
void CastleIngameController::UsedSkillSupport(const data::SkillModel& skill, const data::HeroDataModel& heroData) {
    const float n = static_cast<float>(skill.level - 1);
    float r = 0;
    if (skill.regainBulf > 0) r = skill.regainBulf + skill.lvUpRegainBulf * n;
    if (skill.regainBulfPercent > 0)
        r += heroData.damage * (skill.regainBulfPercent + skill.lvUpRegainBulfPecent * n) / 100.0f;
    const float a = skill.armorBulf + skill.lvUpArmorBulf * n;
    // A skill that gives neither bonus leaves an earlier one and its timer running.
    if (!(r > 0) && !(a > 0)) return;
    armorBulf = a;
    regainBuffSkill = std::min(r, 50.0f);
    // The new bonus replaces the old, so the old timer must be stopped or it would clear the new
    // bonus too early.
    StopCoroutine(skillBulfRoutine_);
    skillBulfRoutine_ = StartCoroutine(SkillBuffReset(heroData.duration));
}

engine::Routine CastleIngameController::SkillBuffReset(float seconds) {
    co_await engine::WaitSeconds(seconds);
    armorBulf = 0;
    regainBuffSkill = 0;
}

void CastleIngameController::SetBuffForAllies(const data::SkillModel& skill) {
    for (auto* ally : allies)
        if (ally && ally->HasHero()) ally->BulfFromMainHeroSkill(skill);
}

void CastleIngameController::StunAllHero(float time) {
    if (mainHero) mainHero->StunHero(time);
    // The key test skips slots without an ally, since LoadHeroes has erased the empty entries.
    for (int key = 1; key <= 4; ++key)
        if (listSupportHero.count(key))
            if (auto* ally = allies[static_cast<size_t>(key - 1)]) ally->StunHero(time);
}

// Unlike a stun, this is passed to the main hero alone.
void CastleIngameController::TiedUpHero(float time) {
    if (mainHero) mainHero->TiedUpHero(time);
}

void CastleIngameController::BulfFromAlly(const data::SkillModel& skill) {
    if (!isTutorial && mainHero) mainHero->BulfFromAlly(skill);
}

void CastleIngameController::SkillBulfActiveFromAllies(const data::SkillModel& skill) {
    if (!isTutorial && mainHero) mainHero->SkillBulfActiveFromAllies(skill);
}

}  // namespace quorvel::battle
