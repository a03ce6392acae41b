#pragma once
// What the home screens need from the rooms above them (the popup host, the
// cloud save, the game server, the store and quest screens). The app fills
// every slot at start-up (app/Wiring.h); a call of an empty slot reports itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "engine/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::home {

// The shared popups of the popup host that the home screens open.
enum class HostPopup {
    Money,  // the gem shop
    ExchangeGem,
    Subscribe,        // the VIP offer
    DetailSubscribe,  // the VIP details of a subscriber
    BonusStartPack,
    BonusSpecialPack,
    AlliesPack,
    Rate,
    SevenDayGift,
    Event,
    LuckySpin,
    Profile,
    BonusPack,
    HeroPack,
    SaleOff,
    PushReward,  // the coins, gems and stamina a push message left
    TopUser,     // the leaderboard
};

// The guides that belong to a home screen, by the hook that arms them.
enum class TutorialHook { UpdateHero, EquipItem, Craft, EquipAlly, EquipHero, UnlockQuest };

struct HomeServices {
    engine::ServiceSlot<void(const std::string& title, const std::string& content)> showAlert{"home.showAlert"};
    // The shared yes/no popup; the yes action closes it when it should.
    engine::ServiceSlot<void(const std::string& title, const std::string& content, const std::string& yesLabel,
                             std::function<void()> yesAction, std::function<void()> noAction)>
        showPopupConfirm{"home.showPopupConfirm"};
    engine::ServiceSlot<void(HostPopup popup)> showHostPopup{"home.showHostPopup"};
    // Uploads the changed cloud tables; calls `done` once the upload ended
    // (in success or failure).
    engine::ServiceSlot<void(std::function<void()> done)> pushAllData{"home.pushAllData"};
    // Keeps the best combat power of a logged-in player.
    engine::ServiceSlot<void(int64_t cp)> checkTopCP{"home.checkTopCP"};
    // Leaves a boss PvP match left open; starts a boss PvP search.
    engine::ServiceSlot<void()> exitBossMatch{"home.exitBossMatch"};
    engine::ServiceSlot<void()> findBossOpponent{"home.findBossOpponent"};
    // Re-checks the event quests; shows the quest panel.
    engine::ServiceSlot<void()> checkEventQuest{"home.checkEventQuest"};
    engine::ServiceSlot<void()> showQuestPanel{"home.showQuestPanel"};
    // Fills the reward-list popup (the shared one) with rewards to show one after another.
    engine::ServiceSlot<void(engine::GameObject* popup, const std::vector<data::BonusItems>& rewards)> showListReward{
        "home.showListReward"};
    // The system clipboard.
    engine::ServiceSlot<void(const std::string& text)> copyToClipboard{"home.copyToClipboard"};
    // Sends every table of this device's save up as the account's (above the
    // cloud's version); `done` says whether all of it got there.
    engine::ServiceSlot<void(std::function<void(bool sent)> done)> keepDeviceSave{"home.keepDeviceSave"};
    // Opens the cloud-save choice, which shows this device's save beside the cloud's.
    engine::ServiceSlot<void()> openCloudSaveChoice{"home.openCloudSaveChoice"};
    // Puts a tab button of the bar behind the stage gate of its feature: a tap
    // calls `open` with `index` once the player reached `zoneID`-`stageID`,
    // and says where it unlocks before; `padlock` shows while it is locked.
    engine::ServiceSlot<void(engine::GameObject* button, int index, int zoneID, int stageID,
                             engine::GameObject* padlock, std::function<void(int)> open)>
        lockTab{"home.lockTab"};
    // 1 once the guided introduction is finished or skipped (always while it is off).
    engine::ServiceSlot<int()> tutorialFinishStatus{"home.tutorialFinishStatus"};
    // A screen's own guide: 1 while it waits to be shown; its finish; showing it.
    engine::ServiceSlot<int(TutorialHook hook)> tutorialStatus{"home.tutorialStatus"};
    engine::ServiceSlot<void(TutorialHook hook)> tutorialFinish{"home.tutorialFinish"};
    engine::ServiceSlot<void(TutorialHook hook)> showTutorialGuide{"home.showTutorialGuide"};
    // The castle line-up put the main hero on the castle.
    engine::ServiceSlot<void()> tutorialHeroPlaced{"home.tutorialHeroPlaced"};
    // The map's pointing hand toward the next level, asked again each time a
    // map screen shows (`screen`: the battle tab, the zone cards or a zone's map).
    engine::ServiceSlot<void(engine::GameObject* screen)> reloadMapTutorial{"home.reloadMapTutorial"};

    // The host's not-enough-coins and not-enough-gems alerts.
    engine::ServiceSlot<void()> showAlertNoCoins{"home.showAlertNoCoins"};
    engine::ServiceSlot<void()> showAlertNoGem{"home.showAlertNoGem"};
    // Closes the host's yes/no popup.
    engine::ServiceSlot<void()> closeHostConfirm{"home.closeHostConfirm"};
    // Shows the host's item detail (the hero, item and craft screens fill
    // it), its single-sale popup and its hero detail popup; null when the
    // host has none.
    engine::ServiceSlot<engine::GameObject*()> showPopupItemDetail{"home.showPopupItemDetail"};
    engine::ServiceSlot<engine::GameObject*()> showPopupSellItem{"home.showPopupSellItem"};
    engine::ServiceSlot<engine::GameObject*()> showPopupAlliesDetail{"home.showPopupAlliesDetail"};
    // Draws a weapon picture into the hand of a hero figure's skeleton (the
    // object that carries it); an empty picture takes a drawn one off.
    engine::ServiceSlot<void(engine::GameObject* figure, const std::string& picture)> equipWeapon{"home.equipWeapon"};
    // The quest panel's claimable badges of a quest type, when the panel exists.
    engine::ServiceSlot<void(int questType)> updateQuestBadges{"home.updateQuestBadges"};

    static HomeServices& Get() {
        static HomeServices services;
        return services;
    }
};

}  // namespace quorvel::home
