#pragma once
// The season on the home screen: the season panel (name, tier, progress, a
// cover counting down to the start, the ways to the battle pass and the
// event quests; it also moves the season record through running, ended and
// closed), the lanterns that fly over the home screen while the season runs
// (tap one for coins, gems and event points; every fifth is a big one; at
// pass level 3 they are caught by themselves), and a lantern decoration.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::quests {

inline constexpr const char* kNumbBatKey = "NumbBat";
inline constexpr const char* kNumbBirdSupplyKey = "NumbBirdSupply";

class EVent1YearHomeUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "HomeSeasonPanel";
    static constexpr int SEC_PER_DAY = 86400;

    static EVent1YearHomeUI* GetInstance() { return engine::SceneInstance<EVent1YearHomeUI>::Get(); }

    engine::Ref<engine::ui::Image> imgProgress;
    engine::Ref<engine::ui::Text> lblPoint, lblSeasonName, tmpStartIn;
    engine::Ref<engine::ui::Button> btnQuest;
    engine::Ref<engine::GameObject> objCover;
    // The panel's body (hidden when the season is over; the object itself keeps running).
    engine::Ref<engine::GameObject> body;

    void BattlePassAction();
    void EventQuestAction();
    void LoadBattlePass();

protected:
    void Awake() override;
    void OnEnable() override;
    // Points earned while the panel shows (a quest paid, a tier claimed, a
    // lantern caught) redraw it.
    void Update() override;

private:
    engine::Routine Run();
    bool started_ = false;
    int drawnPoints_ = -1;
};

// A lantern flying over the home screen; paid once, by a tap or a shot.
class EventCollectible : public engine::Component {
public:
    bool isBigEvent = false;
    int eventID = 0;
    bool isClaim = false;
    float flightSeconds = 12;
    engine::Ref<engine::ui::Text> lblReward;
    engine::Ref<engine::GameObject> lanternObj;

    // Coins in [200, 999] and gems in [2, 9]; after five drops a third carry no gems.
    static void DrawPrize(int claimedBefore, int& coins, int& gems);
    void CollectPrize();
    void StopMove() { flying_ = false; }
    bool Shown() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Vanish();
    bool flying_ = false;
    float flown_ = 0;
    float startY_ = 0, bob_ = 0;
};

class EventCollectUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "HomeEventCollect";
    static EventCollectUI* GetInstance() { return engine::SceneInstance<EventCollectUI>::Get(); }

    engine::Ref<engine::GameObject> itemAutoCatchedDeer;  // where automatic shots start
    int eventID = 0;
    std::string objEvent, objEventBig;

    // The wait before the next lantern: by the pass level and whether one came already.
    static int SpawnWait(int vipLevel, bool first);
    // The extra wait once today's count passes 40 (at most 120 s).
    static int BusyWait(int todayCount);
    int GetStatus() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Spawning();
    engine::Routine AutoCatch(engine::Ref<EventCollectible> target);
    bool ready_ = false;
    int spawned_ = 0;  // lanterns of this hub so far
};

// The season's lantern decoration: a random move every 3 to 5 s.
class TurkeyAnimControl : public engine::Component {
public:
    void StartTurkeyAnim() {}

protected:
    void Start() override;

private:
    engine::Routine Play();
};

void RegisterEventHomeTemplates();

}  // namespace quorvel::quests
