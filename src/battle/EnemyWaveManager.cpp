/*
 * Plays a campaign level from loading to victory. OnEnable starts Opening once; it loads the
 * level, drops entries that cannot be placed and starts SpawnWaves, which waits out a wave's delay
 * and calls StartWave. A SpawnOne routine per entry scales a copy of the enemy's definition,
 * subscribes to its death and adds it to listEnemy. OnEnemyDieing drives the rest: on an empty
 * listEnemy it brings the next wave forward or, once checkEndGame is set, begins the win. The wave
 * routine and the death handler both advance curWave, so the routine is stopped before the handler
 * does.
 */
#include "battle/EnemyWaveManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/BattleNames.h"
#include "battle/BattleServices.h"
#include "battle/BirdSupplyUI.h"
#include "battle/CoinGroup.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/GameStats.h"
#include "battle/IEnemy.h"
#include "battle/IEnemyCoin.h"
#include "battle/PanelWaveStep.h"
#include "battle/WaveProgressBar.h"
#include "battle/ZoneModeController.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"

namespace quorvel::battle {

using data::GameDataManager;
using data::GameStageManager;
using data::MapManager;

namespace {

// True for the trial as well as the tutorial; without a controller the battle counts as a normal
// one.
bool InTutorial() {
    auto* play = GamePlayController::GetInstance();
    return play && (play->isTutorial || play->isTrial);
}

bool Playing() {
    auto* play = GamePlayController::GetInstance();
    return play && play->gameStatus == GameStatus::Play;
}

std::string WaveText(int wave, int total) { return "Wave " + std::to_string(wave) + "/" + std::to_string(total); }

// Unlisted modes fall to easy, as they do for the health factor in SpawnOne.
const char* ModeKey(data::LevelMode mode) {
    switch (mode) {
        case data::LevelMode::Normal: return "normal";
        case data::LevelMode::Hard: return "hard";
        default: return "easy";
    }
}

}  // namespace

void EnemyWaveManager::Awake() {}

void EnemyWaveManager::OnEnable() {
    engine::SceneInstance<EnemyWaveManager>::Publish(this, *this);
    // The instance is published on each enable, but the level opens only on the first, so
    // switching the object off and on does not load it again or start a second wave routine.
    if (opened_) return;
    opened_ = true;
    if (forAds) {
        if (_panelWaveStep) _panelWaveStep->gameObject()->SetActive(false);
        if (_waveProgressBar) _waveProgressBar->gameObject()->SetActive(false);
    }
    StartCoroutine(Opening());
}

void EnemyWaveManager::OnDestroy() { engine::SceneInstance<EnemyWaveManager>::Withdraw(this); }

// The trial is tested before the tutorial because both flags can be set together, and the trial's
// level must win then. Otherwise the result is the selected level, which may be null; Opening then
// logs an error and starts no waves.
std::shared_ptr<data::LevelSaveModel> EnemyWaveManager::ChooseLevelEntry() {
    auto* play = GamePlayController::GetInstance();
    if (play && play->isTrial) {
        auto entry = std::make_shared<data::LevelSaveModel>();
        entry->id = 2;
        entry->zoneID = 0;
        entry->levelJsonPath = "Level_1_0.json";
        return entry;
    }
    if (play && play->isTutorial) {
        auto entry = std::make_shared<data::LevelSaveModel>();
        entry->id = 1;
        entry->zoneID = 0;
        entry->levelJsonPath = "Level_0_0.json";
        return entry;
    }
    auto* dm = GameDataManager::GetInstance();
    return dm ? dm->curLevelSelect : nullptr;
}

engine::Routine EnemyWaveManager::Opening() {
    co_await engine::WaitSeconds(0.2f);
    auto entry = ChooseLevelEntry();
    try {
        currentLevel = entry ? MapManager::GetInstance()->GetLevel(entry) : nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The battle's level did not load: ") + e.what());
        currentLevel = nullptr;
    }
    if (!currentLevel) {
        engine::Log::Error("The battle has no level to play");
        co_return;
    }
    auto* dm = GameDataManager::GetInstance();
    // Entries the battle cannot place are reported once here and left out.
    const std::string levelName = std::to_string(currentLevel->zoneId) + "-" + std::to_string(currentLevel->id);
    for (auto& wave : currentLevel->listWaveLevel) {
        auto& list = wave.listEnemy;
        // SpawnOne uses the definition and the spawn point without checking them, so this pruning
        // is what keeps its lookups valid. With 21 columns, (3, 2) is cell 45 and needs at least
        // 46 points. posX is checked by itself because (21, 0) would otherwise pass as cell 21,
        // which is (0, 1).
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const data::EnemyWaveModel& e) {
                                      if (!dm->GetEnemyWithID(e.enemyID)) {
                                          engine::Log::Error("Level " + levelName + ": enemy id " +
                                                             std::to_string(e.enemyID) + " has no definition; skipped");
                                          return true;
                                      }
                                      const int cell = e.posX + kGridColumns * e.posY;
                                      if (e.posX < 0 || e.posX >= kGridColumns || e.posY < 0 ||
                                          cell >= static_cast<int>(spawnPoints.size())) {
                                          engine::Log::Error("Level " + levelName + ": spawn cell (" +
                                                             std::to_string(e.posX) + ", " + std::to_string(e.posY) +
                                                             ") is outside the grid; skipped");
                                          return true;
                                      }
                                      return false;
                                  }),
                   list.end());
    }
    auto stage = GameStageManager::GetInstance()->GetGameStage(currentLevel->zoneId, currentLevel->id);
    // Becomes 0 for a stage without a record or daily plays; SpawnOne turns that into 1 before it
    // reaches an enemy.
    replayValue = BattleServices::Get().tuning().replayValue * static_cast<float>(stage ? stage->dailyPlay : 0);
    if (lblLevelName) {
        auto* lang = shell::Lang::GetInstance();
        lblLevelName->text = lang->getString("stage") + " " + std::to_string(currentLevel->zoneId) + "_" +
                             std::to_string(currentLevel->id) + " " + lang->getString(ModeKey(currentLevel->leveMode));
    }
    if (_panelWaveStep) _panelWaveStep->ShowStage(currentLevel->id, currentLevel->LevelDescription);
    if (_waveProgressBar) _waveProgressBar->SetUp();
    co_await engine::WaitSeconds(0.1f);
    // One of every kind taken and given back, so the first wave builds nothing.
    std::set<int> warmed;
    for (const auto& goal : currentLevel->listEnemyGoal) {
        // Several goals may name the same enemy, and one warm-up per id is enough.
        if (!warmed.insert(goal.enemyID).second) continue;
        const std::string name = templates::EnemyTemplate(goal.enemyID);
        if (!engine::Templates::Exists(name)) continue;
        auto& pool = engine::PoolManager::Get();
        if (auto* obj = pool.Spawn(pools::kEnemy, name, spawnPoints.empty() ? engine::Vector3{} : spawnPoints[0]))
            pool.Despawn(obj);
    }
    co_await engine::WaitSeconds(0.2f);
    const int waves = static_cast<int>(currentLevel->listWaveLevel.size());
    if (waves > 0) {
        curWave = 0;
        // A first draw of 0 leaves -1, which no wave index equals, so that battle has no bird. A
        // draw of 1 picks one of the waves, the first and last included.
        mBirdWave = engine::Random::Shared().RangeInclusive(0, 1) == 1
                        ? engine::Random::Shared().RangeInclusive(0, waves - 1)
                        : -1;
        engine::Log::Debug("Checkpoint==>Bird==>" + std::to_string(mBirdWave));
        RestartWaveRoutine();
    }
    if (_coinGroup && _coinGroup->isActiveAndEnabled()) _coinGroup->SetText(collectedMoney);
}

void EnemyWaveManager::RestartWaveRoutine() {
    StopCoroutine(waveRoutine_);
    waveRoutine_ = StartCoroutine(SpawnWaves());
}

// Reads curWave afresh on each pass and leaves advancing it to StartWave. A restarted routine
// therefore picks up at whichever wave is next, with that wave's full delay.
engine::Routine EnemyWaveManager::SpawnWaves() {
    const int waves = static_cast<int>(currentLevel->listWaveLevel.size());
    while (curWave < waves) {
        const float delay = currentLevel->listWaveLevel[static_cast<size_t>(curWave)].delayTime;
        // Done before the wait, so the bird appears while its wave is still being waited for.
        if (curWave == mBirdWave)
            if (BirdSupplyUI* bird = birdSupplyUI.get()) bird->gameObject()->SetActive(true);
        co_await engine::WaitSeconds(delay);
        if (!Playing()) continue;  // its whole delay runs again
        StartWave(curWave);
    }
    // Set when the last wave has been started, not when it is beaten. From here on OnEnemyDieing
    // takes an empty field as victory.
    checkEndGame = true;
}

void EnemyWaveManager::ShowWaveNumber(int wave) {
    const int total = static_cast<int>(currentLevel->listWaveLevel.size());
    if (_panelWaveStep) _panelWaveStep->ShowWave(wave, total);
    if (lblWaveNumb) lblWaveNumb->text = WaveText(wave, total);
}

void EnemyWaveManager::StartWave(int index) {
    const auto entries = currentLevel->listWaveLevel[static_cast<size_t>(index)].listEnemy;
    ShowWaveNumber(index + 1);
    // Set before the routines start, because each of them takes 1 off when its start-up ends or
    // its template turns out to be missing.
    curSpawmEnemy = static_cast<int>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) StartCoroutine(SpawnOne(entries[i], i == 0, index + 1));
    curWave = index + 1;
}

// The entry is taken by value because the routine lives on across its wait, after StartWave's
// local list is gone. The scaling below is done on a copy, so the shared definition keeps its base
// values for the next enemy of the kind.
engine::Routine EnemyWaveManager::SpawnOne(data::EnemyWaveModel entry, bool newWave, int waveIndex) {
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(entry.enemyID);
    data::EnemyModel copy;
    copy.CopyByOther(*def);
    const std::string name = templates::EnemyTemplate(copy.charID);
    const engine::Vector3 at = spawnPoints[static_cast<size_t>(entry.posX + kGridColumns * entry.posY)];
    engine::GameObject* obj = nullptr;
    if (engine::Templates::Exists(name)) obj = engine::PoolManager::Get().Spawn(pools::kEnemy, name, at);
    IEnemy* enemy = obj ? obj->GetComponent<IEnemy>() : nullptr;
    if (!enemy) {
        static std::set<std::string> reported;
        // The set is static, so a missing template is logged once per name however many entries or
        // battles ask for it.
        if (reported.insert(name).second)
            engine::Log::Error("No enemy template '" + name + "'; its entries are skipped");
        if (obj) engine::PoolManager::Get().Despawn(obj);
        // A skipped entry must still be counted off, or curSpawmEnemy would stay too high and hold
        // back the early start of the next wave.
        --curSpawmEnemy;
        co_return;
    }
    switch (currentLevel->leveMode) {
        case data::LevelMode::Hard: copy.blood = copy.trueBlood * currentLevel->hardFactor; break;
        case data::LevelMode::Normal: copy.blood = copy.trueBlood * currentLevel->normalFactor; break;
        default: copy.blood = copy.trueBlood * currentLevel->easyFactor; break;
    }
    // Kept above 0 because CoinsFor may divide by it.
    copy.replayValue = replayValue > 0 ? replayValue : 1.0f;
    // The zone's factor comes on top of the mode's for health, while damage is worked out from its
    // base value. With trueBlood 100, a mode factor of 2 and a zone value of 1.5, health is 300; a
    // trueDamage of 40 becomes 1.5 * 40 * 0.25 = 15. Without a goal the copied damage and money
    // values stand.
    if (auto goal = currentLevel->GetEnemyGoal(copy.charID)) {
        copy.blood *= goal->enemyZoneValue;
        copy.damage = goal->enemyZoneValue * copy.trueDamage * 0.25f;
        copy.moneyZoneValue = goal->moneyZoneValue;
    }
    obj->transform().SetPosition(at);
    Subscribe(enemy, true);
    enemy->curEnemy = copy;
    enemy->SetBossPos(bossPos);
    enemy->SetEnemy(copy);
    listEnemy.push_back(enemy);
    ++_spawnedEnemyCount;
    if (_waveProgressBar) _waveProgressBar->UpdateProgress(_spawnedEnemyCount, newWave, waveIndex);
    // A random animation speed for a random short time puts enemies of one wave out of step with
    // each other before they go on at normal speed.
    if (enemy->skeletonAnimation) enemy->skeletonAnimation->SetTimeScale(engine::Random::Shared().Range(0.5f, 3.0f));
    co_await engine::WaitSeconds(engine::Random::Shared().Range(0.1f, 0.5f));
    if (enemy->skeletonAnimation) enemy->skeletonAnimation->SetTimeScale(1.0f);
    // The enemy has been in listEnemy since before the wait, so it can die while it still counts
    // as starting up.
    --curSpawmEnemy;
}

void EnemyWaveManager::Subscribe(IEnemy* enemy, bool withSpawn) {
    // An enemy has at most one record. A second call for it, say SpawnNewEnemy and then AddEnemy,
    // changes nothing, so one death is not handled twice.
    for (const auto& s : subscriptions_)
        if (s.enemy == enemy) return;
    Subscription s{enemy, 0, 0, 0};
    if (withSpawn) s.spawn = enemy->OneEnemySpawning.Connect([](IEnemy*) {});
    s.die = enemy->OnEnemyDieing.Connect([this](IEnemy* e) { OnEnemyDieing(e); });
    s.attack = enemy->OneEnemyAttacking.Connect([](IEnemy*) {});
    subscriptions_.push_back(s);
}

void EnemyWaveManager::Unsubscribe(IEnemy* enemy) {
    for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it) {
        if (it->enemy != enemy) continue;
        // The token is 0 when Subscribe was told to leave the spawn signal out, as AddEnemy does.
        if (it->spawn) enemy->OneEnemySpawning.Disconnect(it->spawn);
        enemy->OnEnemyDieing.Disconnect(it->die);
        enemy->OneEnemyAttacking.Disconnect(it->attack);
        subscriptions_.erase(it);
        return;
    }
}

// Draws between the zone-scaled bounds, then cuts the result for replays and for young spiders.
// With a zone value of 1.5 and refunds of 4 and 9 the bounds are 6 and 13; a draw of 11 at replay
// value 2 gives 5, and 5 / 3 gives 1 for a young spider. The raise to 1 comes last and holds for
// every enemy, so no kill is worth nothing.
int EnemyWaveManager::CoinsFor(const data::EnemyModel& enemy, bool childSpider) {
    const int lo = static_cast<int>(std::floor(enemy.moneyZoneValue * static_cast<float>(enemy.minCoinRefund)));
    const int hi = static_cast<int>(std::floor(enemy.moneyZoneValue * static_cast<float>(enemy.maxcoinRefund)));
    int c = engine::Random::Shared().Range(lo, hi);
    if (enemy.replayValue > 1) c = static_cast<int>(std::floor(static_cast<float>(c) / enemy.replayValue));
    if (childSpider) c /= 3;
    return c <= 0 ? 1 : c;
}

// In the tutorial and the trial a kill adds no statistics and drops no coin, but it still counts
// in numbEnemyKill and moves the waves on.
void EnemyWaveManager::OnEnemyDieing(IEnemy* enemy) {
    if (!enemy) return;
    const bool tutorial = InTutorial();
    if (!tutorial) {
        GameStats::GetInstance()->AddNewKillStat(enemy->curEnemy.charID, 1);
        if (auto* stats = data::QuestHelper::GameStageDBModel()) {
            ++stats->enemyKill;
            ++stats->todayenemyKill;
            if (enemy->curEnemy.enemyType == data::EnemyType::Boss) {
                ++stats->bossKill;
                ++stats->todayBossKill;
            }
        }
    }
    ++numbEnemyKill;
    OnEnemyKill.Emit();
    // Must come before the empty test below, or the last enemy would keep its own death from
    // clearing the field. A boss's minion was not listed, so nothing is removed for it.
    listEnemy.erase(std::remove(listEnemy.begin(), listEnemy.end(), enemy), listEnemy.end());
    engine::GameObject* obj = enemy->EnemyObject();
    const bool child = obj && obj->name == "EnemyChildSpider";
    const int coins = CoinsFor(enemy->curEnemy, child);
    enemy->curEnemy.coinRefund = coins;
    Unsubscribe(enemy);
    if (!tutorial) {
        const engine::Vector3 at = obj ? obj->transform().position() : engine::Vector3{};
        engine::GameObject* coin =
            engine::Templates::Exists(templates::kEnemyCoin)
                ? engine::PoolManager::Get().Spawn(pools::kIngameItems, templates::kEnemyCoin, at)
                : nullptr;
        if (auto* c = coin ? coin->GetComponent<IEnemyCoin>() : nullptr)
            c->SetData(coins, coinTarget);
        else
            CollectMoney(coins);  // no coin to fly: credited at once
    }
    if (listEnemy.empty()) {
        const int waves = currentLevel ? static_cast<int>(currentLevel->listWaveLevel.size()) : 0;
        if (checkEndGame) {
            // Cleared at once, because a minion may still die on the empty field and would
            // otherwise start the win again.
            checkEndGame = false;
            ZoneModeController::GetInstance()->UpdateCurrentBlood();
            if (auto* play = GamePlayController::GetInstance()) {
                play->DoSlowMotion([] {
                    auto* p = GamePlayController::GetInstance();
                    // Checked when the slow motion has ended, since the castle can fall in the
                    // meantime; the defeat then stands and no win popup opens.
                    if (p && p->gameStatus == GameStatus::GameOver) return;
                    if (auto* host = GamePopupInGameController::GetInstance()) host->ShowPopupWin();
                });
            }
        } else if (curSpawmEnemy <= 1 && curWave < waves - 1) {
            engine::Log::Debug("skip delayTime: " + std::to_string(curSpawmEnemy));
            // The order matters. The old routine is still waiting to start this same wave, so it
            // is stopped first; StartWave then moves curWave on, and the new routine begins with
            // the delay of the wave after it.
            StopCoroutine(waveRoutine_);
            StartWave(curWave);
            waveRoutine_ = StartCoroutine(SpawnWaves());
        }
    }
    // Skips an object that is inactive or already back in its pool, so it is not given back twice.
    if (obj && obj->activeInHierarchy() && engine::PoolManager::Get().IsSpawned(obj))
        engine::PoolManager::Get().Despawn(obj, 2.0f);
}

void EnemyWaveManager::CollectMoney(int value) {
    // The total grows even while the counter is hidden; only the display depends on its parent
    // being active.
    collectedMoney += value;
    if (_coinGroup && _coinGroup->gameObject()->parent() && _coinGroup->gameObject()->parent()->activeInHierarchy())
        _coinGroup->SetText(collectedMoney);
}

// Being listed, such an enemy holds off both victory and the early start of a wave. It is not part
// of the wave's start-up count or the progress bar, and no mode or zone factor is applied to it
// here.
void EnemyWaveManager::AddEnemy(IEnemy* enemy, int parentID, int hp) {
    if (!enemy) return;
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(parentID);
    if (!def) {
        engine::Log::Info("curEnemy == null");
        return;
    }
    data::EnemyModel copy;
    copy.CopyByOther(*def);
    Subscribe(enemy, false);
    copy.enemyType = data::EnemyType::Archer;
    enemy->curEnemy = copy;
    enemy->SetEnemy(copy, hp);
    if (enemy->collider) enemy->collider->SetEnabled(true);
    listEnemy.push_back(enemy);
}

IEnemy* EnemyWaveManager::BossCallEnemySpawn(const std::string& enemyTemplate, float posX, float posY, int enemyID) {
    auto def = GameDataManager::GetInstance()->GetEnemyWithID(enemyID);
    // Both lookups are tested before spawning, so a refused call takes nothing from the pool. The
    // caller must expect null.
    if (!def || !engine::Templates::Exists(enemyTemplate)) return nullptr;
    data::EnemyModel copy;
    copy.CopyByOther(*def);
    auto* obj = engine::PoolManager::Get().Spawn(pools::kEnemy, enemyTemplate, {posX, posY, 0});
    IEnemy* enemy = obj ? obj->GetComponent<IEnemy>() : nullptr;
    if (!enemy) return nullptr;
    Subscribe(enemy, true);
    enemy->SetBossPos(bossPos);
    enemy->SetEnemy(copy);
    return enemy;
}

// Only hooks the signals and hands over the boss markers; the enemy is neither set up nor listed
// here, so the caller does the rest.
void EnemyWaveManager::SpawnNewEnemy(IEnemy* enemy) {
    if (!enemy) return;
    Subscribe(enemy, true);
    enemy->SetBossPos(bossPos);
}

std::vector<IEnemy*> EnemyWaveManager::GetNereastEnemies(engine::Vector2 /*from*/, int /*amount*/) const { return {}; }

void EnemyWaveManager::OnGameOver() {
    StopCoroutine(waveRoutine_);
    for (IEnemy* enemy : listEnemy) {
        // The cast is needed because the list holds IEnemy pointers, and enabling belongs to
        // Component. The mover is a separate object and has to be stopped as well.
        if (auto* c = dynamic_cast<engine::Component*>(enemy)) c->SetEnabled(false);
        if (enemy->moveObj) enemy->moveObj->SetEnabled(false);
    }
}

}  // namespace quorvel::battle
