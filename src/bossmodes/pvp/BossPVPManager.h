#pragma once
// A boss PvP match, from the search to the result: two sides draft allies in
// turn from one pool of 8 (4 each) and then each takes a main hero from a pool
// of 4, fight the same boss at star 1 on their own devices with a castle of
// level 10, and race on the damage they deal; equal damage goes to the shorter
// fight, equal damage and time is a draw. When nobody is found within 3 s the
// computer takes the other side.
//
// The two devices meet through the room service (engine/rooms/RoomClient.h)
// and talk in the room events of NetworkEvent.h. Every message of the other
// side is checked before it is applied: in the right stage of the match, from
// the other player of the room (the room owner for the pools and the boss),
// and in range (known heroes and items at the pool's levels, picks only on the
// opponent's turn and free, at most four a side, turn changes that follow the
// pick order, a hero index in range, damage totals that never fall, finite
// fight times). A message that fails is dropped and logged; it never resets
// the match.
//
// One persistent object carries the manager for the whole run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bossmodes/pvp/BossPVPKLineupModel.h"
#include "bossmodes/pvp/BossPVPOpponentController.h"
#include "bossmodes/pvp/NetworkEvent.h"
#include "bossmodes/pvp/RealTimer.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/rooms/RoomClient.h"

namespace quorvel::bossmodes {

class BossPVPSelectHeroController;
class IBossPvpView;
class RoomServiceController;

class BossPVPManager : public engine::Component, public engine::RoomCallbacks {
public:
    static constexpr int maxFindTime = 3;
    static constexpr int maxAlly = 8;
    static constexpr int maxHero = 4;
    static constexpr int maxWaitTime = 10;
    static constexpr int castleLevel = 10;
    static constexpr int mainHeroLevel = 20;
    static constexpr int allyLevel = 20;
    static constexpr int poolEvolution = 3;

    // Where a match stands.
    enum class Phase { Off, Searching, DraftingAllies, ChoosingHeroes, Starting, Fighting };

    // The run's manager (on its persistent object); null until first made.
    static BossPVPManager* Instance;
    static BossPVPManager* GetInstance();
    // The boss's hit hook: adds to this device's total in a running match.
    static void AddDamageIfInMatch(int64_t damage);
    static bool InBossPvp() { return Instance && Instance->isInBossPvp; }

    int mainHeroIndex = -1;
    int64_t myDamage = 0;
    bool isInBossPvp = false;
    bool isMatchStarted = false;
    double timeStart = -1;
    double timeEnd = 0;
    BossPVPKLineupModel playerLineup;
    BossPVPKLineupModel opponentLineup;
    BossPVPSelectHeroController* selectHeroController = nullptr;
    HeroList alliesList;
    HeroList heroList;
    int bossIndex = 0;
    std::vector<int> alliesSelectedList;
    std::unique_ptr<BossPVPOpponentController> opponentController;
    std::unique_ptr<RoomServiceController> roomController;

    // The room client the match talks through (the run's own by default).
    engine::RoomClient* room = &engine::RoomClient::Shared();
    // The selection popup while it exists (set by FindOpoonent from `makeView`).
    engine::Ref<engine::GameObject> popupObject;
    IBossPvpView* View() const;
    // Makes (or finds) the selection popup; empty: the home hub's
    // (BossModesServices::showPopupBossPVPSelect).
    std::function<engine::GameObject*()> makeView;
    // Loads a scene (the popup host's covered change by default).
    std::function<void(const std::string&)> loadScene;

    // More than one manager at once (tests play both sides in one process):
    // a second one then keeps itself instead of giving way to the first.
    static inline bool allowSeveral = false;
    // While the computer's damage rate is worked out, the hero stats read the
    // drafted line-ups as in the fight.
    static inline bool lineupStats = false;

    BossPVPManager();
    ~BossPVPManager() override;

    // Talks through `client` from now on.
    void AttachRoom(engine::RoomClient* client);

    // The home screen's PvP button.
    void FindOpoonent();
    // Leaves the mode (the home scene does it when it loads).
    void ExitMatch();
    void ResetMatch();
    // The room owner's (and the computer fallback's) new match.
    void StartNewMatch(bool isMaster);
    void StartAIMatch();
    void OnOpoonentLeftRoom();
    // The room controller's word that the service is gone (whatever the cause).
    using engine::RoomCallbacks::OnDisconnected;
    void OnDisconnected();

    // The draft.
    void SelectAllies(int index);
    void OpponentSelectAllies(int index);
    void OnSelectDone();
    bool CheckSelectDone() const { return static_cast<int>(alliesSelectedList.size()) >= maxAlly; }
    int GetRandomIndex() const;
    void StartTimerSelect();
    void ClearOldTimer();
    void SelectMainHero(int index);
    void CheckSelect();
    void ShowSelectMainHeroScreen();
    void OnTurnChanged(int currentTurn, int lastStartTurn);

    // The fight.
    void GotoFightBoss();
    // The fight clock starts (once per match; later calls change nothing).
    void OnStartFight();
    void AddDamage(int64_t damage);
    void OnEndFightBoss();
    // |timeEnd - timeStart| once the fight ended; the time so far before.
    double GetFightTime() const;
    // The match's clock: the shared network time online, game time against the computer.
    double ClockNow() const;

    // The result rule and its gems.
    enum class Result { Running, Win, Lose, Draw };
    Result GetResult() const;
    static Result Decide(int64_t myDamage, double myTime, int64_t theirDamage, double theirTime);
    static int Gems(Result r) { return r == Result::Win ? 5 : 2; }

    Phase phase() const { return phase_; }
    bool IsOwner() const;
    // Raises an event to the other player; nothing against the computer or outside the mode.
    bool CustomRaiseEvent(NetworkEvent code, const engine::RoomValue& data);
    // Messages refused since the last reset (tests, logs).
    int droppedMessages() const { return dropped_; }

    // engine::RoomCallbacks
    void OnEvent(uint8_t code, const engine::RoomValue& data, int sender) override;

    void CreateAllyList();
    void CreateHeroList();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ICountDown(int countDown, std::function<void()> callback);
    void ShowSelectAllyScreen();
    void Drop(NetworkEvent e, int sender, const std::string& why);
    bool FromOpponent(int sender, bool mustBeOwner, NetworkEvent e);
    bool ValidPool(const HeroList& heroes, bool allies, std::string& why) const;
    void OnStartNewMatchMessage(const engine::RoomValue& data, int sender);

    Phase phase_ = Phase::Off;
    int dropped_ = 0;
    bool bossIndexKnown_ = false;
    bool awaitingTurnChange_ = false;
    int opponentPicks_ = 0;
    int playerPicks_ = 0;
    bool fightClockStarted_ = false;
    bool fightEnded_ = false;
    RealTimer findTween_;
    RealTimer startDelay_;
    RealTimer researchDelay_;
};

}  // namespace quorvel::bossmodes
