#pragma once
// What the home screens need from the rooms above them (the popup host, the
// cloud save, the game server, the store and quest screens). The app fills
// these at start-up; an empty slot makes the home screens log and go on.
#include <cstdint>
#include <functional>
#include <string>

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
};

struct HomeServices {
    std::function<void(const std::string& title, const std::string& content)> showAlert;
    // The shared yes/no popup; the yes action closes it when it should.
    std::function<void(const std::string& title, const std::string& content, const std::string& yesLabel,
                       std::function<void()> yesAction, std::function<void()> noAction)>
        showPopupConfirm;
    std::function<void(HostPopup popup)> showHostPopup;
    // Uploads the changed cloud tables; calls `done` once the upload ended
    // (in success or failure).
    std::function<void(std::function<void()> done)> pushAllData;
    // Keeps the best combat power of a logged-in player.
    std::function<void(int64_t cp)> checkTopCP;
    // Leaves a boss PvP match left open; starts a boss PvP search.
    std::function<void()> exitBossMatch;
    std::function<void()> findBossOpponent;
    // Re-checks the event quests; shows the quest panel.
    std::function<void()> checkEventQuest;
    std::function<void()> showQuestPanel;
    // The system clipboard.
    std::function<void(const std::string& text)> copyToClipboard;

    static HomeServices& Get() {
        static HomeServices services;
        return services;
    }
};

}  // namespace quorvel::home
