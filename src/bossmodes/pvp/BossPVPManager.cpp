/*
 * Runs a match as a state machine: phase_ moves from the search through the ally draft and the
 * main-hero choice to the fight, and picks and messages are tested against it before they count.
 * Local taps and countdown timeouts enter through SelectAllies and SelectMainHero, the other
 * device's moves through OnEvent, and both paths write the same picked indexes and line-ups. The
 * room owner builds the pools and draws the boss, then sends them; the other device checks and
 * adopts them. If the search timer runs out, the same draft code runs against the computer without
 * sending. Damage totals and fight times are exchanged during the fight, and GetResult compares
 * them once the opponent has ended.
 */
#include "bossmodes/pvp/BossPVPManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/SceneChange.h"
#include "bossmodes/BossModesServices.h"
#include "bossmodes/pvp/BossPVPHelper.h"
#include "bossmodes/pvp/BossPVPSelectHeroController.h"
#include "bossmodes/pvp/IBossPvpView.h"
#include "bossmodes/pvp/RoomServiceController.h"
#include "bossmodes/records/BossHunterManager.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace quorvel::bossmodes {

using engine::Log;
using engine::RoomValue;

BossPVPManager* BossPVPManager::Instance = nullptr;

namespace {

constexpr const char* kFightScene = "BossHunterScene";

// A random item of the list for heroes of `charType` (items of every class too).
std::shared_ptr<data::ItemModel> GetRandomItemByHero(const data::ListItemModel& list, data::CharacterType charType) {
    std::vector<std::shared_ptr<data::ItemModel>> fit;
    for (const auto& item : list.listItemModel)
        if (item && (item->characterType == charType || item->characterType == data::CharacterType::All))
            fit.push_back(item);
    // With no fitting item the caller skips that kind, so a hero may carry fewer than three items;
    // ValidPool accepts that.
    if (fit.empty()) return nullptr;
    // The index stays in bounds because Range leaves out its upper bound.
    return fit[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(fit.size())))];
}

void SetupItemForCharacter(const data::CharacterModel& character, BossPVPHeroModel& hero) {
    auto* dm = data::GameDataManager::GetInstance();
    if (!dm) return;
    // The order of the lists matters: ValidPool on the other device wants item kinds to rise
    // within a hero, so armor before weapon would get the whole pool refused.
    for (auto* list : {&dm->GetlisItemWeaponModel(), &dm->GetlisItemArmorModel(), &dm->GetlisItemArtifactModel()}) {
        if (auto item = GetRandomItemByHero(*list, character.characterTypes))
            hero.itemModelList.push_back({item->itemID, 1, BossPVPManager::poolEvolution});
    }
}

// Builds one hero per id, in the order of `ids`, from the first definition with that id. An id
// without a definition is skipped, which leaves the pool shorter, and a receiving device refuses a
// pool that is not of full size.
HeroList Pool(const std::vector<int>& ids, const data::ListCharacter& definitions, int level) {
    HeroList out;
    for (int id : ids) {
        for (const auto& def : definitions.listCharacters) {
            if (!def || def->charID != id) continue;
            auto hero = std::make_shared<BossPVPHeroModel>();
            hero->charType = id;
            hero->level = level;
            hero->elvolutionLevel = BossPVPManager::poolEvolution;
            SetupItemForCharacter(*def, *hero);
            out.push_back(hero);
            break;
        }
    }
    return out;
}

}  // namespace

// The opponent controller and its AI get plain back pointers here, before any match can run. The
// manager owns the controller, so these pointers last as long as the controller does.
BossPVPManager::BossPVPManager() : opponentController(std::make_unique<BossPVPOpponentController>()) {
    opponentController->manager = this;
    opponentController->aiController.SetController(opponentController.get(), this);
}

// Defined here and not in the header because the unique_ptr to RoomServiceController needs the
// complete type to delete it, and the header only declares that class.
BossPVPManager::~BossPVPManager() = default;

BossPVPManager* BossPVPManager::GetInstance() {
    if (!Instance) {
        engine::GameObject* g = engine::GameObject::Create("BossPVPManager");
        engine::DontDestroyOnLoad(g);
        // Added before the manager so that the manager's Awake finds it on the same object.
        // Instance itself is set in Awake, not here.
        g->AddComponent<BossPVPSelectHeroController>();
        g->AddComponent<BossPVPManager>();
    }
    return Instance;
}

void BossPVPManager::Awake() {
    // A second manager removes its whole object and touches neither the room nor Instance, so the
    // first one keeps its callbacks.
    if (Instance && Instance != this && !allowSeveral) {
        engine::Destroy(gameObject());
        return;
    }
    if (!Instance) Instance = this;
    selectHeroController = GetComponent<BossPVPSelectHeroController>();
    if (!selectHeroController) selectHeroController = gameObject()->AddComponent<BossPVPSelectHeroController>();
    selectHeroController->manager = this;
    // Attaching the client already stored in `room` is fine: AttachRoom first takes the callback
    // off and then adds it, so events arrive once.
    AttachRoom(room);
}

// Swaps the room client. The room controller is built on a reference to the old client, so it goes
// first. Null detaches: ClockNow then falls back to game time and CustomRaiseEvent returns false.
void BossPVPManager::AttachRoom(engine::RoomClient* client) {
    roomController.reset();
    if (room) room->RemoveCallbackTarget(this);
    room = client;
    if (!room) return;
    room->AddCallbackTarget(this);
    roomController = std::make_unique<RoomServiceController>(*this, *room);
}

void BossPVPManager::OnDestroy() {
    // The timers' callbacks capture `this`, so they must be stopped before the manager goes.
    findTween_.Kill();
    startDelay_.Kill();
    researchDelay_.Kill();
    opponentController->ResetMatch();
    roomController.reset();
    if (room) room->RemoveCallbackTarget(this);
    // The test keeps a destroyed duplicate from clearing the pointer to the manager that stays.
    if (Instance == this) Instance = nullptr;
}

// Looked up anew on each call because the popup can be destroyed between two steps of a match.
// Callers test for null and carry on with the match state without a view.
IBossPvpView* BossPVPManager::View() const {
    engine::GameObject* g = popupObject.get();
    return g ? g->GetComponent<IBossPvpView>() : nullptr;
}

// Reads the side set by SetupMyTurn and does not ask the room, so it also works against the
// computer. The sides are 1 and -1, which is why OnEvent can compare the current turn with
// -myTurn.
bool BossPVPManager::IsOwner() const { return selectHeroController && selectHeroController->myTurn == 1; }

void BossPVPManager::AddDamageIfInMatch(int64_t damage) {
    if (Instance && Instance->isInBossPvp && Instance->isMatchStarted) Instance->AddDamage(damage);
}

// Both ends of a fight must be read from the same clock, or their difference means nothing.
double BossPVPManager::ClockNow() const {
    if (opponentController->IsAIMode() || !room) return engine::Time::time();
    return room->ServerTime();
}

// The single gate for sending: callers raise events without asking whether a real opponent exists,
// and get false when there is none.
bool BossPVPManager::CustomRaiseEvent(NetworkEvent code, const RoomValue& data) {
    if (!isInBossPvp || opponentController->IsAIMode() || !room) return false;
    return room->RaiseEvent(static_cast<uint8_t>(code), data);
}

// ---- matchmaking ---------------------------------------------------------------------------------

void BossPVPManager::FindOpoonent() {
    isInBossPvp = true;
    // Set before joining, because a StartNewMatch message is accepted only in this phase.
    phase_ = Phase::Searching;
    if (!View())
        popupObject =
            engine::Ref<engine::GameObject>(makeView ? makeView() : BossModesServices::Get().showPopupBossPVPSelect());
    if (IBossPvpView* view = View()) {
        view->ShowPopup();
        view->ClearPopup();
        view->ShowWatingUI();
    }
    Log::Info(">>> FindOpoonent");
    // Started before the join, so a join that leads nowhere still ends in a computer match.
    // ResetMatch kills the timer when a real match begins.
    findTween_.Start(static_cast<float>(maxFindTime), [this] { StartAIMatch(); });
    roomController->OnJoinBossPvp();
}

void BossPVPManager::StartAIMatch() {
    Log::Info(">>> nobody found, the computer takes the other side");
    // The order matters. StartNewMatch resets the opponent controller, so AI mode is switched on
    // after it; the disconnect comes last, because OnDisconnected leaves the popup alone only when
    // AI mode is already on.
    StartNewMatch(true);
    opponentController->StartAiMode();
    room->Disconnect();
}

// Clears one match's state on both sides. It leaves phase_ and isInBossPvp alone, so the callers
// set the next phase themselves. heroList also stays until the next main-hero pool replaces it.
void BossPVPManager::ResetMatch() {
    timeStart = -1;
    myDamage = 0;
    bossIndex = 0;
    // -1 means no choice yet, since 0 is a valid index; CheckSelect waits on this value.
    mainHeroIndex = -1;
    isMatchStarted = false;
    findTween_.Kill();
    alliesList.clear();
    alliesSelectedList.clear();
    playerLineup.ResetMatch();
    opponentLineup.ResetMatch();
    opponentController->ResetMatch();
    if (selectHeroController) {
        selectHeroController->ResetMatch();
        selectHeroController->computerMatch = false;
    }
    bossIndexKnown_ = false;
    awaitingTurnChange_ = false;
    opponentPicks_ = 0;
    playerPicks_ = 0;
    fightClockStarted_ = false;
    fightEnded_ = false;
    dropped_ = 0;
}

// Starts a match on the side that makes the pools. The reset comes first because it would wipe the
// new pool and boss index.
void BossPVPManager::StartNewMatch(bool isMaster) {
    ResetMatch();
    CreateAllyList();
    selectHeroController->SetupMyTurn(isMaster);
    phase_ = Phase::DraftingAllies;
    ShowSelectAllyScreen();
    // The pool goes out before the boss index: the receiver takes a boss index only while
    // drafting, and it is this message that puts it in that phase.
    CustomRaiseEvent(NetworkEvent::StartNewMatch, RoomValue::IntArray(BossPVPHelper::GetSendData(alliesList)));
    bossIndex = BossHunterManager::GetInstance()->GetRandomBossIndex();
    bossIndexKnown_ = true;
    CustomRaiseEvent(NetworkEvent::SendBossIndex, RoomValue::Int(bossIndex));
}

void BossPVPManager::CreateAllyList() {
    alliesList.clear();
    auto* dm = data::GameDataManager::GetInstance();
    if (!dm) return;
    alliesList = Pool(BossPVPHelper::GetUniqueRandomIds(maxAlly, 1, 9), dm->GetlistSupportCharacter(), allyLevel);
}

void BossPVPManager::CreateHeroList() {
    heroList.clear();
    auto* dm = data::GameDataManager::GetInstance();
    if (!dm) return;
    heroList = Pool(BossPVPHelper::GetUniqueRandomIds(maxHero, 1, 4), dm->GetListMainCharacter(), mainHeroLevel);
}

void BossPVPManager::ShowSelectAllyScreen() {
    if (IBossPvpView* view = View()) {
        view->SetupSquadList(IsOwner());
        view->UpdateItemList(alliesList);
        view->ShowSelectUI();
    }
    StartTimerSelect();
}

// Leaves from any phase and does nothing when already out. The popup reference is emptied before
// the disconnect, so an OnDisconnected that follows finds no popup and returns.
void BossPVPManager::ExitMatch() {
    if (!isInBossPvp) return;
    if (engine::GameObject* g = popupObject.get()) engine::Destroy(g);
    popupObject = engine::Ref<engine::GameObject>();
    findTween_.Kill();
    // Leaving also cancels a match start or a new search still due.
    startDelay_.Kill();
    researchDelay_.Kill();
    isInBossPvp = false;
    isMatchStarted = false;
    phase_ = Phase::Off;
    opponentController->ResetMatch();
    ClearOldTimer();
    room->Disconnect();
}

// What happens depends on the stage. A search without a pool goes on; a draft, hero choice or
// pending start is cancelled and searched anew; in a fight the opponent counts as ended, and the
// result uses the damage and time known so far.
void BossPVPManager::OnOpoonentLeftRoom() {
    if (!isInBossPvp || opponentController->IsAIMode()) return;
    if (!isMatchStarted) {
        if (phase_ == Phase::Searching && alliesList.empty()) return;
        // In the second before the fight both heroes are chosen and GotoFightBoss is due. Without
        // this it would still load the fight, since it tests only isInBossPvp.
        startDelay_.Kill();
        ClearOldTimer();
        if (IBossPvpView* view = View()) view->ShowCancleUI();
        room->LeaveRoom();
        phase_ = Phase::Searching;
        // The two seconds leave the cancel notice on screen. ExitMatch kills this timer, and the
        // test inside guards against a player who has left the mode.
        researchDelay_.Start(2, [this] {
            if (isInBossPvp) FindOpoonent();
        });
        return;
    }
    opponentController->isEnd = true;
    opponentController->OnUpdateOpponentResult.Emit();
}

void BossPVPManager::OnDisconnected() {
    if (opponentController->IsAIMode()) return;
    if (!popupObject.get()) return;
    engine::Destroy(popupObject.get());
    popupObject = engine::Ref<engine::GameObject>();
    findTween_.Kill();
    // In a started match the phase stays as it is; only a match still being prepared is called
    // off.
    if (!isMatchStarted) phase_ = Phase::Off;
}

// ---- the draft -----------------------------------------------------------------------------------

void BossPVPManager::StartTimerSelect() {
    if (IBossPvpView* view = View()) view->OnUpdateTurnUI();
    // Only the side whose turn it is counts down; the other waits for the pick by message or from
    // the AI. The random index is drawn when time runs out, so it sees the picks made by then.
    if (selectHeroController->IsMyTurn())
        StartCoroutine(ICountDown(maxWaitTime, [this] { SelectAllies(GetRandomIndex()); }));
}

// Counts down on the view and then runs the callback. With 10 it shows 10 down to 1, a second
// each, and after another half second calls back at about 10.5 s. The callback is taken by value
// because the coroutine outlives the statement that started it.
engine::Routine BossPVPManager::ICountDown(int countDown, std::function<void()> callback) {
    if (IBossPvpView* view = View()) view->ShowTimer(true);
    for (int s = countDown; s >= 1; --s) {
        if (IBossPvpView* view = View()) view->UpdateTimer(s);
        co_await engine::WaitSeconds(1);
    }
    co_await engine::WaitSeconds(0.5f);
    if (IBossPvpView* view = View()) view->ShowTimer(false);
    callback();
}

void BossPVPManager::ClearOldTimer() {
    if (IBossPvpView* view = View()) view->ShowTimer(false);
    // Stops every coroutine of this component, so a new one started here for another purpose would
    // end with each pick. So far the countdown is the only kind.
    StopAllCoroutines();
}

// Draws among the indexes neither side has taken. With 8 allies and 0 and 3 picked, it chooses
// from 1, 2, 4, 5, 6 and 7. It gives -1 when none is left, which SelectAllies ignores.
int BossPVPManager::GetRandomIndex() const {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(alliesList.size()); ++i)
        if (std::find(alliesSelectedList.begin(), alliesSelectedList.end(), i) == alliesSelectedList.end())
            free.push_back(i);
    if (free.empty()) return -1;
    return free[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(free.size())))];
}

// Taps and the countdown both arrive here, so late, repeated or foreign-turn picks are ignored
// without a message. The limit of 8 / 2 = 4 keeps one side from taking the other's share.
void BossPVPManager::SelectAllies(int index) {
    if (phase_ != Phase::DraftingAllies || !selectHeroController->IsMyTurn() || awaitingTurnChange_) return;
    if (index < 0 || index >= static_cast<int>(alliesList.size()) || playerPicks_ >= maxAlly / 2) return;
    if (std::find(alliesSelectedList.begin(), alliesSelectedList.end(), index) != alliesSelectedList.end()) return;
    // Must precede the pick, or the old countdown could go on to make a second one.
    ClearOldTimer();
    alliesSelectedList.push_back(index);
    playerLineup.AddHero(alliesList[static_cast<size_t>(index)]);
    ++playerPicks_;
    if (IBossPvpView* view = View()) {
        view->OnAllySelected(index);
        view->AddPlayerSquad(*alliesList[static_cast<size_t>(index)]);
    }
    // The opponent controller learns of the pick before OnSelectDone can change the turn, because
    // a receiving device refuses a turn change that does not follow a pick.
    opponentController->OnPlayerSelectAlly(index);
    OnSelectDone();
}

// Checks nothing itself: the index must be in range and free, as OnEvent makes sure for messages.
// It also does not advance the turn; that is left to the caller.
void BossPVPManager::OpponentSelectAllies(int index) {
    ClearOldTimer();
    alliesSelectedList.push_back(index);
    opponentLineup.AddHero(alliesList[static_cast<size_t>(index)]);
    ++opponentPicks_;
    if (IBossPvpView* view = View()) {
        view->OnAllySelected(index);
        view->AddOpponentSquad(*alliesList[static_cast<size_t>(index)]);
    }
}

void BossPVPManager::OnSelectDone() {
    if (!CheckSelectDone()) {
        selectHeroController->ChangeTurn();
        StartTimerSelect();
        return;
    }
    // After the eighth pick only one side may draw the main-hero pool, or the devices would show
    // different heroes. The other device stays in the draft phase until ShowSelectMainHero
    // arrives.
    if (IsOwner() || opponentController->IsAIMode()) {
        Log::Info(">>> select ally done, change turn");
        CreateHeroList();
        ShowSelectMainHeroScreen();
        CustomRaiseEvent(NetworkEvent::ShowSelectMainHero, RoomValue::IntArray(BossPVPHelper::GetSendData(heroList)));
    }
}

void BossPVPManager::OnTurnChanged(int currentTurn, int lastStartTurn) {
    opponentController->OnChangeTurn(currentTurn, lastStartTurn);
}

void BossPVPManager::ShowSelectMainHeroScreen() {
    phase_ = Phase::ChoosingHeroes;
    if (IBossPvpView* view = View()) view->ShowSelectMainHero(heroList);
    // There is no turn test here: both sides choose at the same time, each with its own countdown.
    StartCoroutine(ICountDown(maxWaitTime, [this] {
        if (heroList.empty()) return;
        SelectMainHero(engine::Random::Shared().Range(0, static_cast<int>(heroList.size())));
    }));
}

void BossPVPManager::SelectMainHero(int index) {
    // The first choice is final, which also makes a timeout after a tap harmless.
    if (phase_ != Phase::ChoosingHeroes || mainHeroIndex != -1) return;
    if (index < 0 || index >= static_cast<int>(heroList.size())) return;
    ClearOldTimer();
    mainHeroIndex = index;
    playerLineup.AddMainHero(heroList[static_cast<size_t>(index)]);
    if (IBossPvpView* view = View()) view->OnHeroSelected(index);
    if (opponentController->IsAIMode()) {
        // The computer gets the same hero object as the player, so its line-up differs only in the
        // allies.
        opponentLineup.AddMainHero(heroList[static_cast<size_t>(index)]);
        opponentController->OnPlayerSelectMainHero(index);
    } else {
        CustomRaiseEvent(NetworkEvent::SelectMainHeroDone, RoomValue::Int(index));
    }
    CheckSelect();
}

// Called after each side's choice, in whichever order they come. The first call finds one index
// still at -1 and returns; the second starts the fight.
void BossPVPManager::CheckSelect() {
    if (mainHeroIndex == -1 || opponentController->mainHeroIndex == -1) return;
    phase_ = Phase::Starting;
    if (IBossPvpView* view = View()) view->StartFightBoss();
    startDelay_.Start(1, [this] { GotoFightBoss(); });
}

// ---- the fight -----------------------------------------------------------------------------------

void BossPVPManager::GotoFightBoss() {
    if (!isInBossPvp) return;
    // Set before the scene loads, since hits and the opponent's damage messages are refused until
    // it is true.
    isMatchStarted = true;
    phase_ = Phase::Fighting;
    auto* hunters = BossHunterManager::GetInstance();
    hunters->curBossHunter = hunters->GetBossModel(bossIndex, 1);
    Log::Info(">>> GotoFightBoss: boss " + std::to_string(bossIndex));
    if (loadScene)
        loadScene(kFightScene);
    else
        battle::GoToScene(kFightScene);
    if (auto* store = data::PlayerManager::GetInstance()) store->SavePlayerData();
}

void BossPVPManager::OnStartFight() {
    if (!isInBossPvp || !isMatchStarted || fightClockStarted_) return;
    fightClockStarted_ = true;
    // Despite its name, timeEnd holds the moment the fight starts, and timeStart the moment it
    // ends. GetFightTime takes the absolute difference, so 100 and 142.5 give 42.5 s.
    timeEnd = ClockNow();
}

void BossPVPManager::AddDamage(int64_t damage) {
    if (damage <= 0 || fightEnded_) return;
    myDamage += damage;
    // Sends the running total, not the hit: hits of 30 and 20 send 30 and then 50. Since only
    // positive damage is added, the total cannot fall, which the receiver insists on.
    CustomRaiseEvent(NetworkEvent::UpdateOpponentDamage, RoomValue::Long(myDamage));
}

void BossPVPManager::OnEndFightBoss() {
    if (fightEnded_) return;
    // If the fight ends before its clock started, the clock starts now and the time comes out near
    // zero instead of being measured from an old start.
    if (!fightClockStarted_) OnStartFight();
    fightEnded_ = true;
    opponentController->OnPlayerEndFight();
    // Must be set before the time is sent. During OnPlayerEndFight above it is still -1, so
    // GetFightTime there gives the time so far.
    timeStart = ClockNow();
    CustomRaiseEvent(NetworkEvent::SendFightTime, RoomValue::Double(GetFightTime()));
}

double BossPVPManager::GetFightTime() const {
    if (fightEnded_ && timeStart >= 0) return std::fabs(timeEnd - timeStart);
    // Before the fight ends (the computer's play ran out first): the time so far.
    if (fightClockStarted_) return std::fabs(ClockNow() - timeEnd);
    return 0;
}

// More damage wins, and time counts only when damage is equal: 500 in 30 s beats 500 in 32 s but
// loses to 501 in 60 s. Swapping the sides swaps win and lose, so two devices with the same
// numbers agree. A draw needs exactly equal times.
BossPVPManager::Result BossPVPManager::Decide(int64_t mine, double myTime, int64_t theirs, double theirTime) {
    if (mine == theirs && myTime == theirTime) return Result::Draw;
    if (mine > theirs || (mine == theirs && myTime < theirTime)) return Result::Win;
    return Result::Lose;
}

BossPVPManager::Result BossPVPManager::GetResult() const {
    // Waits for the opponent only. If this side is still fighting, the comparison below uses its
    // damage and time so far.
    if (!opponentController->isEnd) return Result::Running;
    return Decide(myDamage, GetFightTime(), opponentController->damage, opponentController->fightTime);
}

// ---- the other side's messages -------------------------------------------------------------------

void BossPVPManager::Drop(NetworkEvent e, int sender, const std::string& why) {
    ++dropped_;
    Log::Warning(std::string(">>> dropped ") + NetworkEventName(e) + " from player " + std::to_string(sender) + ": " +
                 why);
}

// Passes a message only from another player listed in the current room, and with mustBeOwner only
// from the room's master client. Each refusal is logged and counted by Drop.
bool BossPVPManager::FromOpponent(int sender, bool mustBeOwner, NetworkEvent e) {
    if (!room || !room->InRoom()) {
        Drop(e, sender, "not in a room");
        return false;
    }
    const auto& players = room->Players();
    if (sender == room->LocalPlayer() || std::find(players.begin(), players.end(), sender) == players.end()) {
        Drop(e, sender, "not the other player of the room");
        return false;
    }
    if (mustBeOwner && sender != room->MasterClient()) {
        Drop(e, sender, "only the room owner sends it");
        return false;
    }
    return true;
}

// Compares a received pool with what Pool builds on this device: full size, known and distinct
// heroes, fixed levels. It stops at the first mismatch and explains it in `why`, which is left
// untouched on success.
bool BossPVPManager::ValidPool(const HeroList& heroes, bool allies, std::string& why) const {
    const size_t wanted = allies ? maxAlly : maxHero;
    if (heroes.size() != wanted) {
        why = "a pool of " + std::to_string(heroes.size()) + " heroes, not " + std::to_string(wanted);
        return false;
    }
    auto* dm = data::GameDataManager::GetInstance();
    std::set<int> seen;
    for (const auto& hero : heroes) {
        const auto def =
            dm ? (allies ? dm->GetAlliesHeroWithID(hero->charType) : dm->GetMainHeroWithId(hero->charType)) : nullptr;
        // Without game data every hero counts as unknown, so the item lookup below can use dm
        // without a test.
        if (!def) {
            why = "unknown hero " + std::to_string(hero->charType);
            return false;
        }
        if (!seen.insert(hero->charType).second) {
            why = "hero " + std::to_string(hero->charType) + " twice";
            return false;
        }
        if (hero->level != (allies ? allyLevel : mainHeroLevel) || hero->elvolutionLevel != poolEvolution) {
            why = "hero " + std::to_string(hero->charType) + " at level " + std::to_string(hero->level) +
                  ", evolution " + std::to_string(hero->elvolutionLevel);
            return false;
        }
        if (hero->itemModelList.size() > 3) {
            why = "hero " + std::to_string(hero->charType) + " with more than three items";
            return false;
        }
        // Each kind must be greater than the one before, which rules out both duplicates and a
        // wrong order. Weapon then artifact passes; two weapons do not.
        int lastKind = 0;
        for (const auto& item : hero->itemModelList) {
            const auto itemDef = dm->GetItemWithId(item.itemId);
            const int kind = itemDef ? static_cast<int>(itemDef->itemType) : 0;
            if (!itemDef || kind < static_cast<int>(data::ItemType::Weapon) ||
                kind > static_cast<int>(data::ItemType::Artifact) || kind <= lastKind) {
                why = "item " + std::to_string(item.itemId) + " is not a weapon, armor or artifact in turn";
                return false;
            }
            if (item.level != 1 || item.elvolutionLevel != poolEvolution) {
                why = "item " + std::to_string(item.itemId) + " at level " + std::to_string(item.level);
                return false;
            }
            lastKind = kind;
        }
    }
    return true;
}

void BossPVPManager::OnStartNewMatchMessage(const RoomValue& data, int sender) {
    const NetworkEvent e = NetworkEvent::StartNewMatch;
    if (phase_ != Phase::Searching) return Drop(e, sender, "no search is running");
    if (room->IsMasterClient()) return Drop(e, sender, "this device owns the room");
    if (!FromOpponent(sender, true, e)) return;
    auto heroes = BossPVPHelper::ConverFromData(data.AsIntArray());
    // A payload that cannot be decoded ends the connection, while a readable but wrong pool is
    // merely dropped below.
    if (!heroes) {
        Log::Warning(">>> null ally list from opponent, disconnect");
        room->Disconnect();
        return;
    }
    std::string why;
    if (!ValidPool(*heroes, true, why)) return Drop(e, sender, why);
    // Only after all checks, so a refused message leaves the search and its fallback timer
    // running. The reset also stops that timer.
    ResetMatch();
    selectHeroController->SetupMyTurn(false);
    alliesList = *heroes;
    phase_ = Phase::DraftingAllies;
    ShowSelectAllyScreen();
}

void BossPVPManager::OnEvent(uint8_t code, const RoomValue& data, int sender) {
    // Such events, and unknown codes below, are ignored without being counted as dropped.
    if (!isInBossPvp || opponentController->IsAIMode()) return;
    const auto event = ToNetworkEvent(code);
    if (!event) return;
    const NetworkEvent e = *event;
    switch (e) {
        case NetworkEvent::StartNewMatch: return OnStartNewMatchMessage(data, sender);
        case NetworkEvent::SendBossIndex: {
            // The boss is accepted once and before the first pick, so it cannot change later in
            // the draft.
            if (phase_ != Phase::DraftingAllies || bossIndexKnown_ || !alliesSelectedList.empty())
                return Drop(e, sender, "not at the start of a draft");
            if (!FromOpponent(sender, true, e)) return;
            const auto index = data.AsInt();
            const int bosses = static_cast<int>(BossHunterManager::GetInstance()->Bosses().size());
            if (!index || *index < 0 || *index >= bosses) return Drop(e, sender, "not a boss index");
            bossIndex = *index;
            bossIndexKnown_ = true;
            return;
        }
        case NetworkEvent::OpponentSelectAlly: {
            if (phase_ != Phase::DraftingAllies) return Drop(e, sender, "no draft is running");
            if (!FromOpponent(sender, false, e)) return;
            // The second test alone is not enough: after the opponent's pick the turn is still
            // theirs until ChangeTurn arrives, and a second pick in that gap must be refused.
            if (awaitingTurnChange_ || selectHeroController->currentTurn != -selectHeroController->myTurn)
                return Drop(e, sender, "not the opponent's turn");
            if (opponentPicks_ >= maxAlly / 2) return Drop(e, sender, "four allies picked already");
            const auto index = data.AsInt();
            if (!index || *index < 0 || *index >= static_cast<int>(alliesList.size()))
                return Drop(e, sender, "not a pool index");
            if (std::find(alliesSelectedList.begin(), alliesSelectedList.end(), *index) != alliesSelectedList.end())
                return Drop(e, sender, "ally " + std::to_string(*index) + " is taken");
            OpponentSelectAllies(*index);
            // No turn change follows the eighth pick, because the sender goes on to the main-hero
            // choice.
            if (!CheckSelectDone()) awaitingTurnChange_ = true;
            return;
        }
        case NetworkEvent::ChangeTurn: {
            if (phase_ != Phase::DraftingAllies || !awaitingTurnChange_)
                return Drop(e, sender, "no pick of the opponent to follow");
            if (!FromOpponent(sender, false, e)) return;
            const auto* turn = data.AsIntArray();
            int current = selectHeroController->currentTurn, lastStart = selectHeroController->lastStartTurn;
            // Works out the next turn on local copies. The message must match it exactly, so the
            // opponent can confirm the pick order but not alter it.
            BossPVPSelectHeroController::NextTurn(current, lastStart);
            if (!turn || turn->size() != 2 || (*turn)[0] != current || (*turn)[1] != lastStart)
                return Drop(e, sender, "a turn change out of the pick order");
            awaitingTurnChange_ = false;
            selectHeroController->UpdateTurn(current, lastStart);
            StartTimerSelect();
            return;
        }
        case NetworkEvent::ShowSelectMainHero: {
            // The owner draws this pool itself and therefore refuses one from outside.
            if (phase_ != Phase::DraftingAllies || !CheckSelectDone() || IsOwner())
                return Drop(e, sender, "the ally draft is not over");
            if (!FromOpponent(sender, true, e)) return;
            auto heroes = BossPVPHelper::ConverFromData(data.AsIntArray());
            if (!heroes) {
                Log::Warning(">>> null hero list from opponent, disconnect");
                room->Disconnect();
                return;
            }
            std::string why;
            if (!ValidPool(*heroes, false, why)) return Drop(e, sender, why);
            heroList = *heroes;
            ShowSelectMainHeroScreen();
            return;
        }
        case NetworkEvent::SelectMainHeroDone: {
            if (phase_ != Phase::ChoosingHeroes) return Drop(e, sender, "no main-hero choice is running");
            if (!FromOpponent(sender, false, e)) return;
            if (opponentController->mainHeroIndex != -1) return Drop(e, sender, "the main hero is chosen already");
            const auto index = data.AsInt();
            if (!index || *index < 0 || *index >= static_cast<int>(heroList.size()))
                return Drop(e, sender, "not a main-hero index");
            opponentController->mainHeroIndex = *index;
            opponentLineup.AddMainHero(heroList[static_cast<size_t>(*index)]);
            CheckSelect();
            return;
        }
        case NetworkEvent::UpdateOpponentDamage: {
            if (!isMatchStarted) return Drop(e, sender, "the fight has not started");
            if (!FromOpponent(sender, false, e)) return;
            const auto total = data.AsLong();
            if (!total || *total < 0) return Drop(e, sender, "not a damage total");
            // An equal total passes, so a repeated message does no harm.
            if (*total < opponentController->damage) return Drop(e, sender, "a damage total that fell");
            if (opponentController->isEnd) return;
            opponentController->OnUpdateDamage(*total);
            return;
        }
        case NetworkEvent::SendFightTime: {
            if (!isMatchStarted) return Drop(e, sender, "the fight has not started");
            if (!FromOpponent(sender, false, e)) return;
            const auto seconds = data.AsDouble();
            // NaN has to be kept out: it compares false with everything, so Decide would report a
            // loss on equal damage.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return Drop(e, sender, "not a fight time");
            // A stored time above 0 means one has arrived already; the first one stands.
            if (opponentController->isEnd || opponentController->fightTime > 0)
                return Drop(e, sender, "the fight time came already");
            opponentController->SetFightTime(*seconds);
            return;
        }
        case NetworkEvent::OpponentFightEnd: {
            if (!isMatchStarted) return Drop(e, sender, "the fight has not started");
            if (!FromOpponent(sender, false, e)) return;
            if (!data.IsNull()) return Drop(e, sender, "the end carries no payload");
            // A repeated end is ignored, so the end is handled once.
            if (opponentController->isEnd) return;
            opponentController->OnOpponentEndFight();
            return;
        }
    }
}

}  // namespace quorvel::bossmodes
