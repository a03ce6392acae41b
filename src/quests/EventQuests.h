#pragma once
// Event quests: during a season the player earns event points with quests
// that read the game's statistics. Progress quests run for the whole
// season; daily quests are a set drawn each new day (5, or 7 at pass level
// 2 and up). A finished step is claimed through the wallet bridge, which
// has the game server sign the claim and then confirms it; only a confirmed
// claim pays its points.
#include <memory>
#include <string>
#include <vector>

#include "data/DataService.h"
#include "data/EventQuestDBModel.h"
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/JsonMapping.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::quests {

enum class DailyQuestType {
    Login = 0,
    UpgradeHero = 1,
    UpgradeItem = 2,
    KillZombie = 3,
    KillBoss = 4,
    CompleteStage = 5,
    IdleKM = 6,
    CollectWeapon = 7,
    PlayPVP = 8,
    WinPVP = 9,
    StunZombie = 10,
    SlowZombie = 11,
    CritTime = 12,
    CollectDrone = 13,
    DmgDeal = 14,
    CraftItem = 15,
    OpenBox = 16,
    GetStarReward = 17,
    DmgDeal1MInLevel = 18,
    OwnHero = 19,
    FollowTwitter = 20,
};
enum class DailyQuestStatus { Doing = 0, Finished = 1, Claimed = 2, Verified = 3 };
enum class DailyQuestProgress { Daily = 0, Progress = 1 };

const char* DailyQuestTypeName(DailyQuestType type);

class EventQuestRequestModel {
public:
    int requestType{};      // CollectWeapon: a weapon id (0 any); OwnHero: the hero id
    double requestValue{};  // the target
    int rewardPoint{};
};

class EventQuestDataModel {
public:
    int questID{};
    std::vector<EventQuestRequestModel> listEventQuestRequest;
    DailyQuestStatus questStatus{DailyQuestStatus::Doing};
    DailyQuestType questType{DailyQuestType::Login};
    DailyQuestProgress questProgressType{DailyQuestProgress::Daily};

    void CopyFromOther(const EventQuestDataModel& other) { *this = other; }
    bool IsProgress() const { return questProgressType == DailyQuestProgress::Progress; }
};

class EventQuestAssetData {
public:
    std::vector<EventQuestDataModel> listEventQuestModel;
    const EventQuestDataModel* Find(int questID) const;
};

// A row's operations (the table's row is data::EventQuestDBModel).
struct EventQuestRow {
    static data::EventQuestDBModel CreateQuest(const EventQuestDataModel& definition);
    static void ResetQuest(data::EventQuestDBModel& row);
    static void SetStatus(data::EventQuestDBModel& row, DailyQuestStatus status);
};

class EventQuestManager {
public:
    static constexpr const char* KeyDailyQuestList = "eventquest.listdaily";
    static constexpr const char* kAssetPath = "data/EventQuestData";
    static constexpr const char* kNewDayKey = "Event_Quest_New_Day";
    static constexpr size_t kDailySet = 5, kDailySetVip = 7;

    EventQuestAssetData eventQuestAssetData;
    std::shared_ptr<data::DataService> ds;
    std::string listDailyQuestSave;
    std::vector<std::shared_ptr<data::EventQuestDBModel>> listAllEventQuestDB;
    std::vector<std::shared_ptr<data::EventQuestDBModel>> listDailyQuestDBModel;
    std::vector<std::shared_ptr<data::EventQuestDBModel>> listProgressQuestDBModel;

    // The manager of the run; its first use loads the rows and today's set.
    static EventQuestManager* GetInstance();

    void CheckEventQuest();
    void AddNewQuestForVipUser();
    void ResetQuest();
    const std::vector<std::shared_ptr<data::EventQuestDBModel>>& GetListDailyQuest() const {
        return listDailyQuestDBModel;
    }
    const std::vector<std::shared_ptr<data::EventQuestDBModel>>& GetListProgressQuest() const {
        return listProgressQuestDBModel;
    }
    void SaveEventQuestDBData(const data::EventQuestDBModel& row);
    void SetEventDailyQuest(const std::string& set);
    std::string GetEventDailyQuest();
    void CheckQuestClaimWeapon(int weaponID);
    // The daily set's size for the season's pass level.
    size_t DailySetSize() const;

    // Pays a confirmed claim of a finished row: the step's points (doubled
    // at pass level 3) go to the season record, the row moves to its next
    // step or is claimed. Returns the points paid.
    int ExecuteClaim(data::EventQuestDBModel& row);
    // The day number a daily claim carries: whole days from 1 January 1970
    // to the game clock's date.
    static int ClaimDay();

private:
    void Load();
    void LoadDaily();
    std::shared_ptr<data::EventQuestDBModel> RowOf(int questID);
    std::shared_ptr<data::EventQuestDBModel> RowOrNew(int questID, const char* logLine);
    void Update(data::EventQuestDBModel& row, bool daily, bool newDay);
};

class EventQuestCellUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblQuest, lblRound, lblStatus, lblValue, lblActivePoint;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::ui::Image> imgProgress, btnImage;
    engine::Ref<engine::GameObject> finishedOBj;
    std::string btnSprStatus[4] = {"ui/button_blue", "ui/button_green", "ui/button_grey", "ui/button_grey"};
    std::shared_ptr<data::EventQuestDBModel> eventQuest;
    const EventQuestDataModel* eventQuestDataModel = nullptr;

    void SetEventQuest(std::shared_ptr<data::EventQuestDBModel> row);
    void ClaimQuest();
    // The bridge's confirmation of this row's claim.
    void OnClaimConfirmed();

private:
    engine::Routine PointsEffect(int points);
};

class PopupEventQuestUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupQuestEvent";
    static constexpr int SEC_PER_DAY = 86400;

    int notifiDaily = 0, notifiProgress = 0;
    engine::Ref<engine::ui::Text> lblEventPoint, lblSeasonName, lblSeasonTime, lblTimeDailyLeft;
    engine::Ref<engine::ui::Text> lblNotifiDaily, lblNotifiProgress;
    std::vector<int> progressQuestIdList;  // empty: every progress quest
    engine::Ref<engine::GameObject> dailyContent, progressContent;
    std::vector<engine::Ref<EventQuestCellUI>> listDailyQuestCell, listProgressQuestCell;

    void Refresh();
    void UpdateBadges();
    void SetSeasonTime(const std::string& text);
    void ClosePopup();

protected:
    void OnEnable() override;

private:
    engine::Routine DailyCountdown();
    engine::Routine SeasonCountdown();
};

// The template of one quest row.
const char* EventQuestCellTemplate();
void RegisterEventQuestTemplates();

}  // namespace quorvel::quests

QUORVEL_ENUM_NAMES(quorvel::quests::DailyQuestType, {"Login", quorvel::quests::DailyQuestType::Login},
                   {"UpgradeHero", quorvel::quests::DailyQuestType::UpgradeHero},
                   {"UpgradeItem", quorvel::quests::DailyQuestType::UpgradeItem},
                   {"KillZombie", quorvel::quests::DailyQuestType::KillZombie},
                   {"KillBoss", quorvel::quests::DailyQuestType::KillBoss},
                   {"CompleteStage", quorvel::quests::DailyQuestType::CompleteStage},
                   {"IdleKM", quorvel::quests::DailyQuestType::IdleKM},
                   {"CollectWeapon", quorvel::quests::DailyQuestType::CollectWeapon},
                   {"PlayPVP", quorvel::quests::DailyQuestType::PlayPVP},
                   {"WinPVP", quorvel::quests::DailyQuestType::WinPVP},
                   {"StunZombie", quorvel::quests::DailyQuestType::StunZombie},
                   {"SlowZombie", quorvel::quests::DailyQuestType::SlowZombie},
                   {"CritTime", quorvel::quests::DailyQuestType::CritTime},
                   {"CollectDrone", quorvel::quests::DailyQuestType::CollectDrone},
                   {"DmgDeal", quorvel::quests::DailyQuestType::DmgDeal},
                   {"CraftItem", quorvel::quests::DailyQuestType::CraftItem},
                   {"OpenBox", quorvel::quests::DailyQuestType::OpenBox},
                   {"GetStarReward", quorvel::quests::DailyQuestType::GetStarReward},
                   {"DmgDeal1MInLevel", quorvel::quests::DailyQuestType::DmgDeal1MInLevel},
                   {"OwnHero", quorvel::quests::DailyQuestType::OwnHero},
                   {"FollowTwitter", quorvel::quests::DailyQuestType::FollowTwitter})
QUORVEL_ENUM_NAMES(quorvel::quests::DailyQuestStatus, {"Doing", quorvel::quests::DailyQuestStatus::Doing},
                   {"Finished", quorvel::quests::DailyQuestStatus::Finished},
                   {"Claimed", quorvel::quests::DailyQuestStatus::Claimed},
                   {"Verified", quorvel::quests::DailyQuestStatus::Verified})
QUORVEL_ENUM_NAMES(quorvel::quests::DailyQuestProgress, {"Daily", quorvel::quests::DailyQuestProgress::Daily},
                   {"Progress", quorvel::quests::DailyQuestProgress::Progress})
QUORVEL_JSON_FIELDS(quorvel::quests::EventQuestRequestModel, QJF(requestType) QJF(requestValue) QJF(rewardPoint))
QUORVEL_JSON_FIELDS(quorvel::quests::EventQuestDataModel,
                    QJF(questID) QJF(listEventQuestRequest) QJF(questStatus) QJF(questType) QJF(questProgressType))
QUORVEL_JSON_FIELDS(quorvel::quests::EventQuestAssetData, QJF(listEventQuestModel))
