/*
 * Runs the boss fight as coroutines on one component. Start loads the wave file and settles boss
 * and star; SpawnFirstStart then spawns the opening waves and launches SpawnBoss, which in turn
 * launches the later wave loop. Spawned enemies are passed to Subscribe before SetEnemy, so that a
 * death comes back through OnEnemyDieing or, for the hunter boss, OnBossDie. listEnemy is the
 * shared state: spawns add to it, deaths remove from it, and the bonus skills and the final freeze
 * walk over it. The flags isEndGame and gameOver_, read through Stopped, keep late coroutines from
 * spawning.
 */
#include "bossmodes/fight/EndlessWaveManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/GameStats.h"
#include "battle/IEnemy.h"
#include "bossmodes/hunters/EnemyBossHunter.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/records/BossHunterManager.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/QuestHelper.h"
#include "enemies/base/Enemy.h"
#include "enemies/bosses/EggClutch.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"

namespace quorvel::bossmodes {

using battle::IEnemy;
using data::GameDataManager;

EndlessWaveManager* EndlessWaveManager::Instance = nullptr;

namespace {

constexpr const char* kLevelFile = "Level/MiniWave_1_0";

// Gives null both for a null pointer and for an IEnemy that is not an enemies::Enemy, so callers
// test the result before they touch the shield, the heal or the buff.
enemies::Enemy* AsEnemy(IEnemy* e) { return e ? dynamic_cast<enemies::Enemy*>(e) : nullptr; }

// The upper bound passed is N, which must be exclusive, since index N lies past the end. Draws are
// independent: two from the same pool can give the same kind.
template <size_t N>
int Draw(const std::array<int, N>& pool) {
    return pool[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(N)))];
}

std::string HunterTemplate(int id) { return "BossHunter" + std::to_string(id); }

}  // namespace

// Publishes this object twice, under its own type and as the battle code's driver interface;
// OnDestroy has to clear both.
void EndlessWaveManager::Register() {
    Instance = this;
    battle::IEndlessWaveDriver::Instance = this;
}

// Each pointer is cleared only if it still names this object, so a driver registered later is not
// wiped by the end of an earlier one.
void EndlessWaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (battle::IEndlessWaveDriver::Instance == this) battle::IEndlessWaveDriver::Instance = nullptr;
    for (auto& s : subscriptions_) {
        // hasObject tells a reference that was set and has since expired from one that was never
        // set; an enemy of the second kind is still disconnected.
        if (s.hasObject && !s.object) continue;  // gone first, its signals with it
        if (s.spawn) s.enemy->OneEnemySpawning.Disconnect(s.spawn);
        if (s.die) s.enemy->OnEnemyDieing.Disconnect(s.die);
        if (s.attack) s.enemy->OneEnemyAttacking.Disconnect(s.attack);
    }
    subscriptions_.clear();
}

// An empty grid gives the zero vector. For the boss, cell 264 is column 12 of row 12, as 12 + 12 *
// 21 = 264.
engine::Vector3 EndlessWaveManager::GridPoint(int cell) const {
    if (spawnGrid.empty()) return {};
    if (cell < 0 || cell >= static_cast<int>(spawnGrid.size())) return spawnGrid.front();
    return spawnGrid[static_cast<size_t>(cell)];
}

// The wave term uses integer division, so it steps up once every five waves. With target 3000, sum
// 1500, 2 wins and wave 12, the ratio is 2 and the growth 0.2 + 0.15 * 2 + 1 = 1.5, which gives 3.
float EndlessWaveManager::WaveMultiplier(float target, int64_t sum, int wins, int wave) {
    float ratio = 1;
    if (sum > 0 && target != static_cast<float>(sum)) ratio = target / static_cast<float>(sum);
    return ratio * (0.1f * static_cast<float>(wins) + 0.15f * static_cast<float>(wave / 5) + 1);
}

// The cap is applied last, after anger: multiplier 3 and true damage 40 give 120 at power 1, but
// at power 2 the 240 is cut to 150.
float EndlessWaveManager::WaveEnemyDamage(float multiplier, float trueDamage, float power) {
    return std::min(multiplier * trueDamage * power, kEnemyDamageCap);
}

// Each entry is looked at once, so a drawn kind that is itself a placeholder number is not swapped
// again: with s1 = 3, an entry 1 becomes 3 and stays 3. Entries sharing a placeholder all get the
// same kind.
void EndlessWaveManager::SwapPlaceholders(data::WaveModel& wave, int s1, int s2, int n1, int n2, int b) {
    for (auto& e : wave.listEnemy) {
        switch (e.enemyID) {
            case 1: e.enemyID = s1; break;
            case 2: e.enemyID = s2; break;
            case 3: e.enemyID = n1; break;
            case 16: e.enemyID = n2; break;
            case 14: e.enemyID = b; break;
            default: break;
        }
    }
}

// ---- opening -------------------------------------------------------------------------------------

void EndlessWaveManager::Start() {
    if (!Instance) Register();
    try {
        // If loading throws, an empty level takes its place: the boss still comes, while
        // SpawmNewWave counts its waves but spawns no enemies.
        currentLevel =
            std::make_shared<data::LevelModel>(data::FileUtils::LoadTextEncodeFile<data::LevelModel>(kLevelFile));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The boss fight's waves did not load: ") + e.what());
        currentLevel = std::make_shared<data::LevelModel>();
    }
    auto* hunters = BossHunterManager::GetInstance();
    curBossHunter = hunters->curBossHunter;
    if (!curBossHunter && !hunters->Bosses().empty()) {
        // A fight without a chosen boss (a start straight into the scene): the first at star 1.
        curBossHunter = hunters->Bosses().front();
        hunters->curBossHunter = curBossHunter;
    }
    if (!curBossHunter || curBossHunter->listBossModel.empty()) {
        engine::Log::Error("The boss fight has no boss to fight");
        return;
    }
    // These limits write to the shared boss record, not to a copy, so other holders of the record
    // see the new level. For a boss with five stars, a level of 12 becomes 9 and then 5. The empty
    // list was refused above, so there is a star to read.
    if (curBossHunter->curLevel > 9) curBossHunter->curLevel = 9;
    if (curBossHunter->curLevel < 1) curBossHunter->curLevel = 1;
    curBossHunter->curLevel = std::min(curBossHunter->curLevel, curBossHunter->StarCount());
    // The star is copied once; boss stats and wave hit points are read from this copy for the rest
    // of the fight.
    _curbossLevel = *curBossHunter->CurrentStar();
    if (lblLevelName) lblLevelName->text = curBossHunter->bossName + " " + std::to_string(curBossHunter->curLevel);
    bossSpawn = kFirstPhaseWaves;
    firstPhase_ = StartCoroutine(SpawnFirstStart());
    // Set after the coroutine is started, which works because SpawnFirstStart waits two seconds
    // before the first wave reads the win count.
    _bossDBModel = hunters->GetBossHunterDBModel(curBossHunter->bossID, curBossHunter->curLevel);
}

engine::Routine EndlessWaveManager::SpawnFirstStart() {
    co_await engine::WaitSeconds(2);
    // Waves come 2, 17, 32 and 47 seconds after the start. bossSpawn is lowered after each wave,
    // so it reaches 2 right after the second one, and the boss is launched at 17 seconds.
    while (bossSpawn > 0) {
        SpawmNewWave();
        --bossSpawn;
        if (bossSpawn == 2) StartCoroutine(SpawnBoss());
        co_await engine::WaitSeconds(15);
    }
}

engine::Routine EndlessWaveManager::SpawnBoss() {
    if (Stopped()) co_return;
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(curBossHunter->bossID);
    if (!def) {
        engine::Log::Error("No enemy definition for the boss " + std::to_string(curBossHunter->bossID));
        co_return;
    }
    data::EnemyModel model;
    model.CopyByOther(*def);
    model.speed = 5;
    // Hit points come from the star, not from the enemy definition, and the win bonus below leaves
    // them alone.
    model.blood = model.trueBlood = _curbossLevel.blood;
    // Each recorded win adds a tenth to damage and armor: three wins give a factor of 1.3. Without
    // a record the factor is 1.
    const float m = 1 + 0.1f * static_cast<float>(_bossDBModel ? _bossDBModel->win : 0);
    model.damage = _curbossLevel.damage * m;
    model.armor = _curbossLevel.armor * m;
    engine::GameObject* obj =
        engine::PoolManager::Get().Spawn(battle::pools::kEnemy, HunterTemplate(model.charID), GridPoint(kBossCell));
    auto* boss = obj ? obj->GetComponent<EnemyBossHunter>() : nullptr;
    if (!boss) {
        engine::Log::Error("No hunter boss template '" + HunterTemplate(model.charID) + "'");
        // An object without the hunter component goes back to the pool, or it would stand on the
        // field with nothing driving it.
        if (obj) engine::PoolManager::Get().Despawn(obj);
        co_return;
    }
    enemyBoss = engine::Ref<engine::GameObject>(obj);
    // The bar restarts with the boss, so the two waves before it do not count and anger comes with
    // the fifth wave after its arrival.
    curAngryProgress = 0;
    if (imgAngryProgress) imgAngryProgress->fillAmount = 0;
    if (bossbloodObj) bossbloodObj->SetActive(true);
    if (currentLevel) {
        // A goal in the level file scales the star's hit points but replaces the damage, so the
        // star's damage and the win factor drop out. With a zone value of 2 and a true damage of
        // 100, damage becomes 2 * 100 * 0.25 = 50.
        if (const auto* goal = currentLevel->GetEnemyGoal(model.charID)) {
            model.blood *= goal->enemyZoneValue;
            model.damage = goal->enemyZoneValue * def->trueDamage * 0.25f;
            model.moneyZoneValue = goal->moneyZoneValue;
        }
    }
    obj->transform().SetPosition(GridPoint(kBossCell));
    // The true flag routes this death to OnBossDie, which ends the fight. The boss is not added to
    // listEnemy here, so the skills that walk that list do not reach it through this method.
    Subscribe(boss, true);
    boss->curEnemy = model;
    boss->SetBossData(lblBossBlood, imgBossProgess);
    boss->SetBossPos(bossPos);
    boss->curBossHunter = curBossHunter;
    boss->SetEnemy(model);
    shell::SoundManager::GetInstance()->PlaySound("boss roar", 1);
    OnBossSpawned.Emit(boss);
    // The later waves start only here, so a boss that fails to spawn leaves the fight with just
    // the opening waves.
    _spawnNewWaveAfterBoss = StartCoroutine(SpawnNewWaveAfterBoss());
    if (boss->skeletonAnimation) boss->skeletonAnimation->SetTimeScale(engine::Random::Shared().Range(0.5f, 3.0f));
    co_await engine::WaitSeconds(engine::Random::Shared().Range(0.1f, 0.5f));
    if (boss->skeletonAnimation && enemyBoss.get()) boss->skeletonAnimation->SetTimeScale(1);
}

// Each wave is followed by a wait of 15 to 24 seconds, the last of a group too, so groups lie 45
// to 54 seconds apart. The inner loop does not test for the end itself; SpawmNewWave does.
engine::Routine EndlessWaveManager::SpawnNewWaveAfterBoss() {
    while (!Stopped()) {
        co_await engine::WaitSeconds(30);
        int n = engine::Random::Shared().RangeInclusive(3, 4);
        while (n > 0) {
            SpawmNewWave();
            --n;
            co_await engine::WaitSeconds(static_cast<float>(engine::Random::Shared().RangeInclusive(15, 24)));
        }
    }
}

// The star's limits are cut to whole numbers before the draw, so a minimum of 1500.7 counts as
// 1500.
float EndlessWaveManager::DrawWaveBlood() const {
    return engine::Random::Shared().Range(std::trunc(_curbossLevel.minWaveBlood),
                                          std::trunc(_curbossLevel.maxWaveBlood));
}

void EndlessWaveManager::SpawmNewWave() {
    if (Stopped()) return;
    curAngryProgress += 0.2f;
    if (imgAngryProgress) imgAngryProgress->fillAmount = std::min(curAngryProgress, 1.0f);
    // Five steps of 0.2f need not add up to exactly 1, hence the small tolerance. bossAngry keeps
    // a second anger routine from starting while one still runs.
    if (curAngryProgress >= 1 - 1e-4f && !bossAngry) {
        bossAngry = true;
        anger_ = StartCoroutine(BossAngry());
    }
    ++numbWave;
    if (lblWaveNumb) lblWaveNumb->text = "Wave " + std::to_string(numbWave);
    if (!currentLevel || currentLevel->listWaveLevel.empty()) return;
    const auto& waves = currentLevel->listWaveLevel;
    // The swap below overwrites enemy ids, and the same level wave can be drawn again later, so it
    // works on _waveModel and the placeholders in currentLevel must stay as they are.
    _waveModel = data::WaveModel();
    _waveModel.CopyFromOther(
        waves[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(waves.size())))]);
    const int s1 = Draw(smallEnemy), s2 = Draw(smallEnemy), n1 = Draw(normailEnemy), n2 = Draw(normailEnemy),
              b = Draw(bigEnemy);
    SwapPlaceholders(_waveModel, s1, s2, n1, n2, b);
    // Summed after the swap, so it reflects the kinds really drawn. Ids without a definition add
    // nothing, and SpawmEnemyRandom skips them as well.
    int64_t sum = 0;
    auto* dm = GameDataManager::GetInstance();
    for (const auto& e : _waveModel.listEnemy)
        if (auto def = dm->GetEnemyWithID(e.enemyID)) sum += static_cast<int64_t>(std::trunc(def->trueBlood));
    // One multiplier serves the whole wave: if the kinds total 1500 hit points and 3000 is drawn,
    // each enemy gets double its own before growth, which keeps their proportions.
    const float multiplier = WaveMultiplier(DrawWaveBlood(), sum, _bossDBModel ? _bossDBModel->win : 0, numbWave);
    for (const auto& e : _waveModel.listEnemy) StartCoroutine(SpawmEnemyRandom(e, multiplier));
}

// The entry is taken by value because the coroutine waits, and _waveModel may have been replaced
// by the next wave before it ends.
engine::Routine EndlessWaveManager::SpawmEnemyRandom(data::EnemyWaveModel entry, float multiplier) {
    if (Stopped()) co_return;
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(entry.enemyID);
    const int cell = entry.posX + entry.posY * kGridColumns;
    // The column needs its own check: posX 21 in row 0 would give cell 21, a valid index but the
    // first cell of row 1. A bad entry costs one enemy, not the wave.
    if (!def || entry.posX < 0 || entry.posX >= kGridColumns || cell < 0 ||
        cell >= static_cast<int>(spawnGrid.size())) {
        engine::Log::Warning("A boss-fight wave entry was skipped (enemy " + std::to_string(entry.enemyID) + " at " +
                             std::to_string(entry.posX) + "," + std::to_string(entry.posY) + ")");
        co_return;
    }
    data::EnemyModel model;
    model.CopyByOther(*def);
    model.extraHighSpeed = 0;
    // Anger is read at the moment of spawning: 8 normally, 16 while the boss is angry. Enemies
    // already on the field keep the speed they came with.
    model.speed = 8 * angryPower;
    const std::string name = battle::templates::EnemyTemplate(model.charID);
    engine::GameObject* obj = engine::Templates::Exists(name)
                                  ? engine::PoolManager::Get().Spawn(battle::pools::kEnemy, name, GridPoint(cell))
                                  : nullptr;
    IEnemy* enemy = obj ? obj->GetComponent<IEnemy>() : nullptr;
    if (!enemy) {
        if (obj) engine::PoolManager::Get().Despawn(obj);
        co_return;
    }
    model.blood = model.trueBlood * multiplier;
    model.damage = WaveEnemyDamage(multiplier, model.trueDamage, angryPower);
    obj->transform().SetPosition(GridPoint(cell));
    Subscribe(enemy, false);
    enemy->curEnemy = model;
    enemy->SetBossPos(bossPos);
    if (auto* e = AsEnemy(enemy)) e->shield = shieldBulfFromBoss;
    enemy->SetEnemy(model);
    listEnemy.push_back(enemy);
    co_await EntryWobble(enemy);
}

// Plays the animation at a random speed for a moment, so that enemies spawned together fall out of
// step with each other.
engine::Routine EndlessWaveManager::EntryWobble(IEnemy* enemy) {
    if (enemy->skeletonAnimation) enemy->skeletonAnimation->SetTimeScale(engine::Random::Shared().Range(0.5f, 3.0f));
    co_await engine::WaitSeconds(engine::Random::Shared().Range(0.1f, 0.5f));
    // The enemy may have died during the wait. The search compares pointers only, so enemy is not
    // dereferenced unless it is still listed.
    if (std::find(listEnemy.begin(), listEnemy.end(), enemy) != listEnemy.end() && enemy->skeletonAnimation)
        enemy->skeletonAnimation->SetTimeScale(1);
}

engine::Routine EndlessWaveManager::BossAngry() {
    if (AngryFire) AngryFire->SetActive(true);
    angryPower = 2;
    shell::SoundManager::GetInstance()->PlaySound("boss anger", 1);
    co_await engine::WaitSeconds(20);
    // The bar is emptied at the end of the anger, not at its start, so waves spawned during these
    // 20 seconds do not count toward the next one.
    curAngryProgress = 0;
    angryPower = 1;
    if (imgAngryProgress) imgAngryProgress->fillAmount = 0;
    if (AngryFire) AngryFire->SetActive(false);
    bossAngry = false;
}

// ---- enemies from elsewhere ----------------------------------------------------------------------

void EndlessWaveManager::Subscribe(IEnemy* enemy, bool bossDeath) {
    // A second connection would count one death twice, so an enemy already known is left as it is,
    // including which death handler it has.
    for (const auto& s : subscriptions_)
        if (s.enemy == enemy) return;
    Subscription s{enemy, 0, 0, 0, {}, false};
    if (enemies::Enemy* object = AsEnemy(enemy)) {
        s.object = engine::Ref<engine::Component>(object);
        s.hasObject = true;
    }
    // The spawn and attack handlers do nothing; of the three connections only the death one acts.
    // All three tokens are kept so that they can be disconnected.
    s.spawn = enemy->OneEnemySpawning.Connect([](IEnemy*) {});
    if (bossDeath)
        s.die = enemy->OnEnemyDieing.Connect([this](IEnemy* e) { OnBossDie(e); });
    else
        s.die = enemy->OnEnemyDieing.Connect([this](IEnemy* e) { OnEnemyDieing(e); });
    s.attack = enemy->OneEnemyAttacking.Connect([](IEnemy*) {});
    subscriptions_.push_back(s);
}

// Subscribe allows one record per enemy, so the search can stop at the first match; returning at
// once also avoids using the iterator that erase has invalidated. The death handlers call this
// while OnEnemyDieing is being raised, so that signal must bear a disconnect in mid-call.
void EndlessWaveManager::Unsubscribe(IEnemy* enemy) {
    for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it) {
        if (it->enemy != enemy) continue;
        enemy->OneEnemySpawning.Disconnect(it->spawn);
        enemy->OnEnemyDieing.Disconnect(it->die);
        enemy->OneEnemyAttacking.Disconnect(it->attack);
        subscriptions_.erase(it);
        return;
    }
}

// Takes in an enemy object that already exists and gives it the definition of parentID, with the
// type forced to Archer and hp passed on to SetEnemy. Neither the wave multiplier nor anger
// applies. An unknown parentID leaves the enemy untouched and unlisted.
void EndlessWaveManager::AddEnemy(IEnemy* enemy, int parentID, int hp) {
    if (!enemy) return;
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(parentID);
    if (!def) return;
    data::EnemyModel model;
    model.CopyByOther(*def);
    model.enemyType = data::EnemyType::Archer;
    Subscribe(enemy, false);
    enemy->curEnemy = model;
    if (auto* e = AsEnemy(enemy)) e->shield = shieldBulfFromBoss;
    enemy->SetBossPos(bossPos);
    enemy->SetEnemy(model, hp);
    if (enemy->collider) enemy->collider->SetEnabled(true);
    listEnemy.push_back(enemy);
}

IEnemy* EndlessWaveManager::BossCallEnemySpawn(const std::string& enemyTemplate, engine::Vector2 pos, int enemyID,
                                               float blood) {
    if (Stopped()) return nullptr;
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(enemyID);
    if (!def || !engine::Templates::Exists(enemyTemplate)) return nullptr;
    data::EnemyModel model;
    model.CopyByOther(*def);
    // Zero or a negative value keeps the definition's hit points.
    if (blood > 0) model.blood = blood;
    engine::GameObject* obj = engine::PoolManager::Get().Spawn(battle::pools::kEnemy, enemyTemplate, {pos.x, pos.y, 0});
    IEnemy* enemy = obj ? obj->GetComponent<IEnemy>() : nullptr;
    if (!enemy) {
        if (obj) engine::PoolManager::Get().Despawn(obj);
        return nullptr;
    }
    Subscribe(enemy, false);
    if (auto* e = AsEnemy(enemy)) e->shield = shieldBulfFromBoss;
    enemy->SetBossPos(bossPos);
    enemy->SetEnemy(model);
    return enemy;
}

// Unlike AddEnemy, this sets no model, so the enemy must already carry its curEnemy: CountKill
// reads the id and type from it at death.
void EndlessWaveManager::SpawnNewEnemy(IEnemy* enemy) {
    if (!enemy || isEndGame) return;
    Subscribe(enemy, false);
    enemy->SetBossPos(bossPos);
    listEnemy.push_back(enemy);
}

// ---- deaths and the end --------------------------------------------------------------------------

void EndlessWaveManager::CountKill(const IEnemy& enemy) {
    battle::GameStats::GetInstance()->AddNewKillStat(enemy.curEnemy.charID, 1);
    if (auto* stats = data::QuestHelper::GameStageDBModel()) {
        ++stats->enemyKill;
        ++stats->todayenemyKill;
        // A boss raises all four counters, since its death counts as an enemy kill too.
        if (enemy.curEnemy.enemyType == data::EnemyType::Boss) {
            ++stats->bossKill;
            ++stats->todayBossKill;
        }
    }
}

void EndlessWaveManager::OnEnemyDieing(IEnemy* enemy) {
    if (!enemy) return;
    CountKill(*enemy);
    // Taken off the list at once, though the object stays for two more seconds, so that skills and
    // the final freeze no longer touch a dying enemy.
    listEnemy.erase(std::remove(listEnemy.begin(), listEnemy.end(), enemy), listEnemy.end());
    Unsubscribe(enemy);
    engine::GameObject* obj = enemy->EnemyObject();
    // Only an active object that the pool still counts as spawned is handed back; one already
    // returned, or not from the pool, is left alone.
    if (obj && obj->activeInHierarchy() && engine::PoolManager::Get().IsSpawned(obj))
        engine::PoolManager::Get().Despawn(obj, 2.0f);
}

void EndlessWaveManager::FreezeLiveEnemies() {
    for (IEnemy* enemy : listEnemy) {
        // IEnemy is not itself a component, hence the cast. The mover is a separate part and has
        // to be switched off as well.
        if (auto* c = dynamic_cast<engine::Component*>(enemy)) c->SetEnabled(false);
        if (enemy->moveObj) enemy->moveObj->SetEnabled(false);
    }
}

void EndlessWaveManager::OnGameOver() {
    // Neither phase spawns again: the castle has fallen.
    gameOver_ = true;
    firstPhase_.Stop();
    _spawnNewWaveAfterBoss.Stop();
    FreezeLiveEnemies();
    // OnBossDie's popup step reads this status, so a boss that dies after the castle has fallen
    // brings no victory popup.
    if (auto* play = battle::GamePlayController::GetInstance()) play->gameStatus = battle::GameStatus::GameOver;
    engine::PoolManager::Get().DestroyPool(battle::pools::kEnemy, 3);
}

void EndlessWaveManager::OnBossDie(IEnemy* boss) {
    if (isEndGame) return;
    // Set before anything else, so that a second death signal returns above and the kill is
    // counted once.
    isEndGame = true;
    // This also cuts off a running BossAngry before its closing steps, which is why the fire is
    // switched off by hand below.
    StopAllCoroutines();
    if (AngryFire) AngryFire->SetActive(false);
    FreezeLiveEnemies();
    if (boss) {
        CountKill(*boss);
        Unsubscribe(boss);
    }
    // May run after the slow motion, when the castle could have fallen in the meantime, so it
    // captures nothing and looks up the controllers and their state afresh.
    auto open = [] {
        auto* play = battle::GamePlayController::GetInstance();
        if (play && play->gameStatus == battle::GameStatus::GameOver) return;
        auto* castle = battle::CastleIngameController::GetInstance();
        if (castle && castle->isGameOver) return;
        auto* host = battle::GamePopupInGameController::GetInstance();
        if (!host) return;
        if (castle && castle->isInBossPvp)
            host->ShowPopupBossPVPResult();
        else
            host->ShowPopupWinBoss();
    };
    if (auto* play = battle::GamePlayController::GetInstance())
        play->DoSlowMotion(open);
    else
        open();
    engine::PoolManager::Get().DestroyPool(battle::pools::kEnemy, 5);
}

// ---- the bonus skills' effects -------------------------------------------------------------------

void EndlessWaveManager::BossUsedSkillEffect(const std::string& text) { StartCoroutine(Caption(text)); }

// The text is taken by value because it has to outlive the caller's string across the waits.
engine::Routine EndlessWaveManager::Caption(std::string text) {
    if (lblBossSkillEffect) {
        lblBossSkillEffect->text = text;
        lblBossSkillEffect->gameObject()->SetActive(true);
    }
    if (bossSkillEffectParticle) bossSkillEffectParticle->SetActive(true);
    co_await engine::WaitSeconds(3);
    if (lblBossSkillEffect) lblBossSkillEffect->gameObject()->SetActive(false);
    if (bossSkillEffectParticle) bossSkillEffectParticle->SetActive(false);
}

// The casts start their routines on this driver, so an effect in progress does not depend on the
// boss's own component; StopAllCoroutines in OnBossDie ends them.
void EndlessWaveManager::CastShield(data::SkillModel skill) { StartCoroutine(BuildShield(std::move(skill))); }
void EndlessWaveManager::CastRecoverAll(data::SkillModel skill) {
    StartCoroutine(BossSkillRecoverHPAll(std::move(skill)));
}
void EndlessWaveManager::CastBuffAll(data::SkillModel skill) { StartCoroutine(BossSkillBulfAll(std::move(skill))); }
void EndlessWaveManager::CastSummonEnemies(data::SkillModel skill) {
    StartCoroutine(BossSkillSummonEnemy(std::move(skill)));
}
void EndlessWaveManager::CastSummonMiniBoss(data::SkillModel skill) {
    StartCoroutine(BossSkillSummonMiniBoss(std::move(skill)));
}

// The skill's percentage becomes a fraction for the shield: 30 shows "Armor +30%" and sets 0.3.
engine::Routine EndlessWaveManager::BuildShield(data::SkillModel skill) {
    const int n = static_cast<int>(std::trunc(skill.damagePercentIncrease));
    BossUsedSkillEffect("Armor +" + std::to_string(n) + "%");
    for (IEnemy* enemy : listEnemy)
        if (auto* e = AsEnemy(enemy)) e->shield = skill.damagePercentIncrease / 100.0f;
    co_await engine::WaitSeconds(skill.duaration);
    // The list is walked afresh after the wait, since enemies may have joined or died meanwhile
    // and an iterator kept from before would no longer be valid.
    for (IEnemy* enemy : listEnemy)
        if (auto* e = AsEnemy(enemy)) e->shield = 0;
}

engine::Routine EndlessWaveManager::BossSkillRecoverHPAll(data::SkillModel skill) {
    for (IEnemy* enemy : listEnemy)
        if (auto* e = AsEnemy(enemy)) e->RecoverHP(skill.damagePercentIncrease);
    co_await engine::NextFrame();
    // Only the caption is cut to a whole number: 12.7 shows "HP +12%", while RecoverHP received
    // 12.7.
    BossUsedSkillEffect("HP +" + std::to_string(static_cast<int>(std::trunc(skill.damagePercentIncrease))) + "%");
}

engine::Routine EndlessWaveManager::BossSkillBulfAll(data::SkillModel skill) {
    for (IEnemy* enemy : listEnemy)
        if (auto* e = AsEnemy(enemy)) e->BulfAll(skill.damagePercentIncrease);
    co_await engine::NextFrame();
    BossUsedSkillEffect("ALL +" + std::to_string(static_cast<int>(std::trunc(skill.damagePercentIncrease))) + "%");
}

void EndlessWaveManager::LayEggs(const std::string& kindTemplate, int enemyID, float blood, int rows, int perRow,
                                 int xOffset) {
    engine::GameObject* boss = enemyBoss.get();
    // The clutch starts from the boss's position, so without a boss on the field, or without an
    // egg template, the skill does nothing.
    if (!boss || enemyEgg.empty()) return;
    // Eggs may hatch after this driver is gone, so the callback holds a checked reference instead
    // of a bare this. After the end of the fight BossCallEnemySpawn refuses the hatchling.
    engine::Ref<EndlessWaveManager> self(this);
    enemies::EggClutch clutch;
    clutch.eggTemplate = enemyEgg;
    clutch.from = boss->transform().position();
    clutch.rows = rows;
    clutch.perRow = perRow;
    clutch.xOffset = xOffset;
    clutch.hatch = [self, kindTemplate, enemyID, blood](engine::Vector3 at) {
        if (EndlessWaveManager* driver = self.get())
            driver->BossCallEnemySpawn(kindTemplate, {at.x, at.y}, enemyID, blood);
    };
    try {
        enemies::LayEggClutch(clutch);
    } catch (const std::exception&) {
        // A clutch that cannot be laid ends quietly.
    }
}

engine::Routine EndlessWaveManager::BossSkillSummonEnemy(data::SkillModel skill) {
    const int kind = Draw(bigEnemy);
    const float r = DrawWaveBlood();
    // One kind is drawn for the whole clutch, and each hatchling gets a tenth of the drawn hit
    // points: a draw of 1000 gives 100 each, in two rows of ten.
    LayEggs(battle::templates::EnemyTemplate(kind), kind, r / 10, 2, 10, 4);
    (void)skill;
    // With no wait in the body, this statement is what makes the function a coroutine.
    co_return;
}

engine::Routine EndlessWaveManager::BossSkillSummonMiniBoss(data::SkillModel skill) {
    const int kind = Draw(miniBossEnemy);
    const float r = DrawWaveBlood();
    // Fewer but stronger than the other summon: one row of five, each with three fifths of the
    // draw, so 1000 gives 600 each.
    LayEggs(battle::templates::EnemyTemplate(kind), kind, r * 3 / 5, 1, 5, 3);
    (void)skill;
    co_return;
}

}  // namespace quorvel::bossmodes
