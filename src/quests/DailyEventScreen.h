#pragma once
// The daily event screen: a popup of the popup host with one collapsible
// tab per task type, each with its task rows (progress, prize, claim), and
// an offer to become VIP; and the hub's event button with its lock below
// stage 10 and its badge of claimable tasks.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quests/DailyEventModels.h"

namespace quorvel::quests {

class EventTabUI;

class EventCell : public engine::Component {
public:
    static constexpr float kTimeRefresh = 20;

    engine::Ref<engine::ui::Text> lblName, lblPrizeDes, lblPrizeName, lblPrizeValue, lblStatus;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::GameObject> coinsPrize, gamePrize, raidTicket, otherPrize;
    engine::Ref<engine::GameObject> progressTime, progressCounter;
    engine::Ref<engine::ui::Text> lblProgressTime, lblProgressOther;
    engine::Ref<engine::ui::Image> imgBgRare, imgCenterBox, imgProgress;
    std::shared_ptr<DailyEventModel> dailyEventModel;
    engine::Ref<EventTabUI> _eventTabUI;

    // The box word of a prize ("Coins Box", "Gem Box", "Raid Ticket Box", or its name).
    static std::string BoxWord(const EventPrizeModel& prize);
    // The prize's lines: its name, its value and its description.
    static void PrizeTexts(const EventPrizeModel& prize, int coinsMultiply, std::string& name, std::string& value,
                           std::string& description);

    void SetEventData(std::shared_ptr<DailyEventModel> dailyEvent);
    void ClaimEventAction();
    void UpdateProgressTime();
    void UpdateProgressCounter();

protected:
    void OnDisable() override;

private:
    void ShowStatus();
    // Reads the online time; finishes a time task whose amount is reached. True when it did.
    bool RefreshTime();
    engine::Routine TimeRoutine();
    engine::RoutineHandle _counterCheckTimer;
};

class EventTabUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> headerTab;
    engine::Ref<engine::ui::Text> lblNotifi;
    // The rows' holder, whose height opens and closes the tab.
    engine::Ref<engine::GameObject> rows;
    DailyEventType eventType = DailyEventType::Time;
    std::vector<engine::Ref<EventCell>> listEventCell;
    std::vector<std::shared_ptr<DailyEventModel>> listDailyEventModel;
    int height = 250;
    bool isShow = false;
    int numbNotifi = 0;

    void UpgradeNotifi(int count);
    void ShowOrHideTab();
    void Refill();

protected:
    void OnEnable() override { Refill(); }
};

class PopupEventUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "popupEvent";
    engine::Ref<engine::GameObject> btnBeComeVip;
    std::vector<engine::Ref<EventTabUI>> tabs;

    void BeComeVipAction();
    void ClosePopup();

protected:
    void OnEnable() override;
};

// The hub's event button; its click is the hub's (locked below stage 10).
class EventButtonUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "HomeEventButton";
    engine::Ref<engine::ui::Text> lblNotifi;
    engine::Ref<engine::GameObject> iconLock;

protected:
    void Awake() override;
    void Update() override;
};

void RegisterDailyEventTemplates();

}  // namespace quorvel::quests
