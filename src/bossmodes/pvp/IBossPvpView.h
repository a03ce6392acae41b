#pragma once
// What the boss PvP session shows of the search and the draft: the selection
// popup (PopupBossPVPSelect) implements it; the session only calls it.
#include "bossmodes/pvp/BossPVPKLineupModel.h"

namespace quorvel::bossmodes {

class IBossPvpView {
public:
    virtual ~IBossPvpView() = default;
    virtual void ShowPopup() = 0;
    virtual void ClearPopup() = 0;
    virtual void ShowWatingUI() = 0;
    virtual void ShowSelectUI() = 0;
    virtual void ShowCancleUI() = 0;
    // The room owner's squad stands on top on both devices.
    virtual void SetupSquadList(bool ownerOnTop) = 0;
    virtual void UpdateItemList(const HeroList& heroes) = 0;
    virtual void OnAllySelected(int index) = 0;
    virtual void AddPlayerSquad(const BossPVPHeroModel& hero) = 0;
    virtual void AddOpponentSquad(const BossPVPHeroModel& hero) = 0;
    virtual void OnUpdateTurnUI() = 0;
    virtual void ShowTimer(bool show) = 0;
    virtual void UpdateTimer(int sec) = 0;
    virtual void ShowSelectMainHero(const HeroList& heroes) = 0;
    virtual void OnHeroSelected(int index) = 0;
    virtual void StartFightBoss() = 0;
};

}  // namespace quorvel::bossmodes
