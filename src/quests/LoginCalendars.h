#pragma once
// The login calendars: the 4-week calendar of the home popup hub (seven
// days a week, built-in rewards that grow by week, on the player's
// `loginDay` and the "DailyGiftLogin" flag) and the 7-day starter calendar
// of the popup host (`gift7day` and "Gift7DayLogin"). The start's daily
// check raises the flags on a new day; a calendar grants, advances and
// clears its flag.
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quests/BonusStarUI.h"

namespace quorvel::quests {

class Popup7DayBonusUI;

// One day of a calendar.
class DailyBonusItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblDay;
    engine::Ref<engine::ui::Text> lblNumbItem;
    engine::Ref<engine::ui::Image> imgItem;
    engine::Ref<engine::ui::Image> imgBoder;
    engine::Ref<engine::GameObject> canCollectObj;
    engine::Ref<engine::GameObject> hasCollectObj;
    bool todayGift = false;
    engine::Ref<Popup7DayBonusUI> popup7dayGift;

    // A 4-week cell: collected when `hasClaim`, claimable (pulsing) when `canClaim`.
    void SetNewDailyGift(bool canClaim, bool hasClaim, int day);
    void SetItemPrize(const std::string& prize);
    // A 7-day cell (day from 0).
    void SeBonusGift7Day(bool canClaim, int day, Popup7DayBonusUI* popup7Day);
    void CollectGift7Day();

private:
    void SetMarkers(bool canClaim, bool hasClaim);
    void SetDayLabel(int day);
};

// The reward panel both calendars show after an item reward.
struct CalendarRewardPanel {
    engine::Ref<engine::GameObject> popupClaim;
    std::vector<engine::Ref<RewardSlotUI>> listITemBonusUI;
    // Grants each reward (up to the slots), fills the slots, hides the rest, shows the panel.
    void Show(std::vector<data::BonusItems> rewards);
};

class NewDailyGiftUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupDailyGift";
    static constexpr const char* kFlagKey = "DailyGiftLogin";

    engine::Ref<engine::ui::Text> lblClaim;
    engine::Ref<engine::ui::Text> lblWeek;
    CalendarRewardPanel rewardPanel;
    engine::Ref<engine::ui::Button> btnNextWeek;
    engine::Ref<engine::ui::Button> btnPrevWeek;
    std::vector<engine::Ref<DailyBonusItemUI>> listDailyBonusItem;
    engine::Ref<engine::ui::Image> day7Allies;
    engine::Ref<engine::ui::Text> lbl7DayWorth;
    engine::Ref<engine::ui::Image> imgRandomItem;
    engine::Ref<engine::GameObject> popupListItemRare;
    engine::Ref<engine::ui::Text> lblNotesListItemRare;
    engine::Ref<engine::ui::Text> lblClaimItemRare;
    std::vector<engine::Ref<engine::GameObject>> listImgBg;
    int curRareSet = -1;
    int curWeek = 1;
    int activeWeek = 1;
    int activeDayOnWeek = 1;

    // The week (1 to 4) and its day (1 to 7) of a login day.
    static int WeekOf(int loginDay);
    static int DayOfWeek(int loginDay);
    // The rare set of a chooser button and the day-5 epic item of a week.
    static std::vector<data::BonusItems> RareSet(int index);
    static data::BonusItems EpicItem(int week, int mainHero);
    // The week's day-7 ally and the bound of the day-3 ally draw.
    static int WeekAlly(int week);
    static int AllyBound(int zone);

    void LoadPrizeWeek();
    void NextWeek();
    void PrevWeek();
    void ClaimDailyGift();
    void SelectSetItemRare(int index);
    void ClaimSetRare();
    void ClosePopup();
    bool ChooserClaimable() const;

protected:
    void Awake() override;

private:
    void ShowListRareEquipment();
    void Advance();
    void CurrencyGrant(int coins, int gems);
    // False when the ally has no definition (nothing granted).
    bool AllyGrant(int charID);
    bool Flag() const;
};

class Popup7DayBonusUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "popup7dayGift";
    static constexpr const char* kFlagKey = "Gift7DayLogin";

    std::vector<engine::Ref<DailyBonusItemUI>> listDailyBonus;
    CalendarRewardPanel rewardPanel;
    engine::Ref<engine::ui::Text> lblClaim;
    bool isCollect = false;

    void Load();
    void ClaimAction();
    void ClosePopup();
    // Grants the reward of day index 0 to 6.
    void ClaimBonus7Day(int day);

protected:
    void OnEnable() override;
};

void RegisterCalendarTemplates();

}  // namespace quorvel::quests
