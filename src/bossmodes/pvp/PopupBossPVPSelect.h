#pragma once
// The boss PvP selection popup of the home screen, from the search to the
// start of the fight: the waiting screen, the two squad rows (the room
// owner's on top on both devices), the 8 ally cards of the draft with their
// items, the turn banner with its countdown, then the 4 main-hero cards.
#include <array>
#include <vector>

#include "bossmodes/pvp/BossPVPKLineupModel.h"
#include "bossmodes/pvp/IBossPvpView.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::shell {
class SkeletonFigureUI;
}  // namespace quorvel::shell

namespace quorvel::bossmodes {

// One item slot of a card: rarity background and border, icon, level.
class BossPVPItem : public engine::Component {
public:
    engine::ui::Image* _imgBg = nullptr;
    engine::ui::Image* imgBoder = nullptr;
    engine::ui::Image* imgItem = nullptr;
    engine::ui::Text* tmpLevel = nullptr;
    void UpdateUI(const BossPVPItemModel& item);
};

// One card of the ally pool (the main-hero cards derive from it).
class BossPVPAllyItem : public engine::Component {
public:
    engine::ui::Image* imgHero = nullptr;
    engine::ui::Button* btnSelect = nullptr;
    engine::GameObject* objSelect = nullptr;
    engine::ui::Text* tmpLevel = nullptr;
    engine::ui::Text* tmpName = nullptr;
    std::vector<engine::GameObject*> starList;
    std::vector<BossPVPItem*> itemList;
    int index = 0;
    bool isSelectd = false;

    virtual void OnBtnSelectClick();
    virtual void UpdateUI(const BossPVPHeroModel& hero);
    void SetIndex(int i) {
        isSelectd = false;
        index = i;
    }
    void OnHeroSelected();

protected:
    void Fill(const BossPVPHeroModel& hero, bool ally);
};

class BossPVPHeroItem : public BossPVPAllyItem {
public:
    void OnBtnSelectClick() override;
    void UpdateUI(const BossPVPHeroModel& hero) override;
};

// One slot of a squad row: the hero standing with its stars.
class BossPVPAlliesSquadUI : public engine::Component {
public:
    engine::GameObject* heroObj = nullptr;
    shell::SkeletonFigureUI* _heroSkeleton = nullptr;
    std::vector<engine::GameObject*> starList;
    void SetHeroData(int charID, int evolutionLevel);
    void HideHero();
};

class PopupBossPVPSelect : public engine::Component, public IBossPvpView {
public:
    engine::ui::Button* btnBack = nullptr;
    engine::GameObject* objAlly = nullptr;
    engine::GameObject* objMainhero = nullptr;
    engine::GameObject* objWait = nullptr;
    engine::GameObject* objSelect = nullptr;
    engine::GameObject* objHightLight = nullptr;
    engine::ui::Text* tmpTurn = nullptr;
    engine::ui::Text* tmpCountDown = nullptr;
    engine::ui::Text* tmpPlayer1 = nullptr;
    engine::ui::Text* tmpPlayer2 = nullptr;
    std::vector<BossPVPAlliesSquadUI*> topSquadList, botSquadList;
    std::vector<BossPVPAllyItem*> allyItemList;
    std::vector<BossPVPHeroItem*> heroItemList;
    int playerSquadIndex = 0;
    int opponentSquadIndex = 0;
    std::vector<BossPVPAlliesSquadUI*>* playerSquadList = &topSquadList;
    std::vector<BossPVPAlliesSquadUI*>* opponentSquadList = &botSquadList;

    void OnExitBossPVP();

    // IBossPvpView
    void ShowPopup() override;
    void ClearPopup() override;
    void ShowWatingUI() override;
    void ShowSelectUI() override;
    void ShowCancleUI() override;
    void SetupSquadList(bool ownerOnTop) override;
    void UpdateItemList(const HeroList& heroes) override;
    void OnAllySelected(int index) override;
    void AddPlayerSquad(const BossPVPHeroModel& hero) override;
    void AddOpponentSquad(const BossPVPHeroModel& hero) override;
    void OnUpdateTurnUI() override;
    void ShowTimer(bool show) override;
    void UpdateTimer(int sec) override;
    void ShowSelectMainHero(const HeroList& heroes) override;
    void OnHeroSelected(int index) override;
    void StartFightBoss() override;

private:
    void Banner(const std::string& text);
    bool myTurn_ = false;
};

}  // namespace quorvel::bossmodes
