#pragma once
// The fight tab: the way into battle (the world map, zone mode, the older
// levels) and the strip of shortcut buttons to offers and features, which
// appears as the player gets on.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "home/HomeNames.h"

namespace quorvel::home {

class GameTabbar;

class FightTabController : public engine::Component, public IFightTab {
public:
    engine::Ref<engine::GameObject> btnQuest, btnTopuser;
    // The way into battle: opens the world map.
    engine::Ref<engine::GameObject> btnWorldMap;
    engine::Ref<engine::GameObject> startPack, bonusPack, luckySpin, starBonus, heroPack, SaleOff;
    engine::Ref<engine::GameObject> buttonObj;
    engine::Ref<GameTabbar> bottomTabBar;
    // Where the map screens open (the hub's canvas).
    engine::Ref<engine::GameObject> screenParent;
    int zoneId = 1;

    // Whether an open sale-off shows for a player, given what they spent.
    static bool ShowSaleOff(bool saleOpen, float totalMoneyBuy, bool spendUserSaleOff);

    void SetZoneId(int id) override { zoneId = id; }
    int ZoneId() const override { return zoneId; }
    void SetZone(int id) { zoneId = id; }
    void LuckySpinAction();
    void OnClickZoneMode();
    void LoadLanguage();
    // The map screens, made from their templates (nothing when absent).
    void OpenWorldMap();
    void OpenOldLevels();

    // Opens a screen template under the hub's canvas; null when it is not in the build.
    static engine::GameObject* OpenScreen(const char* templateName, engine::GameObject* parent);

protected:
    void OnEnable() override;

private:
    engine::Routine ShowStripLater();
    engine::Routine ShowTutorialLater();
};

}  // namespace quorvel::home
