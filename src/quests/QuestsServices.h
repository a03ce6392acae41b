#pragma once
// What the quest, event and calendar screens need from the rooms above them
// (the popup host, the home hub and its popup hub). The app fills every slot
// at start-up (app/wiring/QuestsWiring.cpp); a call of an empty slot reports
// itself.
#include <memory>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "data/CharacterModel.h"
#include "data/GameEnums.h"
#include "data/TreaSureModel.h"
#include "engine/ServiceSlot.h"

namespace quorvel::quests {

struct QuestsServices {
    // --- The popup host -------------------------------------------------------
    engine::ServiceSlot<void(const std::string& title, const std::string& content)> showAlert{"quests.showAlert"};
    // The received-rewards notice (it only shows; it grants nothing).
    engine::ServiceSlot<void(int coins, int gems, int stamina, int raidTickets, const std::string& note)>
        showPopupAddMoney{"quests.showPopupAddMoney"};
    engine::ServiceSlot<void()> showPopupLuckySpin{"quests.showPopupLuckySpin"};
    engine::ServiceSlot<void()> showPopupSubscribe{"quests.showPopupSubscribe"};
    // Seconds played today (the host's online counter).
    engine::ServiceSlot<int()> timeOnline{"quests.timeOnline"};

    // --- The home hub -----------------------------------------------------------
    // Shows a home tab and moves the tab bar to it.
    engine::ServiceSlot<void(data::HomeTab tab)> showHomeTab{"quests.showHomeTab"};
    // The home popup hub's popups.
    engine::ServiceSlot<void()> showPopupStarBonus{"quests.showPopupStarBonus"};
    engine::ServiceSlot<void()> showPopupBattlePass{"quests.showPopupBattlePass"};
    engine::ServiceSlot<void()> showPopupQuestEvent{"quests.showPopupQuestEvent"};
    engine::ServiceSlot<void(const std::vector<data::BonusItems>& rewards)> showPopupListReward{
        "quests.showPopupListReward"};
    // Opens `numbOpen` boxes of a prize box (granted, nothing paid).
    engine::ServiceSlot<void(std::shared_ptr<data::TreaSureModel> box, int numbOpen)> showPopupLootBoxInfo{
        "quests.showPopupLootBoxInfo"};
    engine::ServiceSlot<void(const data::CharacterModel& ally)> showPopupAlliesReward{"quests.showPopupAlliesReward"};
    // The hub's offline-coin claim popup, with the rate (coins a minute) and the minutes.
    engine::ServiceSlot<void(int coinsPerMinute, int minutes)> showPopupOfflineCoins{"quests.showPopupOfflineCoins"};
    // Closes the popup hub's current popup.
    engine::ServiceSlot<void()> closeHubPopup{"quests.closeHubPopup"};

    static QuestsServices& Get() {
        static QuestsServices services;
        return services;
    }
};

}  // namespace quorvel::quests
