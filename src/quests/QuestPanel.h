#pragma once
// The quest panel of the home screen: the story quests and the daily quests,
// one row per quest chain in two switchable lists. A row shows its chain's
// current step (text with the amounts, progress dots, the rewards) and one
// button that claims the step, goes where the step is played, or says the
// chain is done. The panel also keeps the counts on the quest badges.
//
// The home scene makes the panel once (hidden) and shows it from its quest
// button; the counters and the hero code raise the badge through
// UpdateNewClaimable while the panel exists.
#include <memory>
#include <string>
#include <vector>

#include "data/QuestModel.h"
#include "data/QuestTypeModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorvel::quests {

class QuestProgressionDot : public engine::Component {
public:
    enum class DotState { NotYet = 0, Doing = 1, Done = 2, Invisable = 3 };
    engine::Ref<engine::ui::Image> _imgBorder;
    engine::Ref<engine::ui::Image> _imgFill;
    DotState state = DotState::NotYet;

    void SetState(DotState dotState, float doneFill);
};

class QuestProgressionGroup : public engine::Component {
public:
    std::vector<engine::Ref<QuestProgressionDot>> _dots;
    void UpdateProgression(int now, int total, bool claimed, float progression);
};

class RewardCell : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _imgBG;
    engine::Ref<engine::ui::Image> _imgItem;
    engine::Ref<engine::ui::Text> _txtAmount;
    void Init(const data::QuestBonusItem& reward);
};

class RewardGroup : public engine::Component {
public:
    void UpdateData(const std::vector<data::QuestBonusItem>& items);
};

class QuestCell : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _btnClaim;
    engine::Ref<RewardGroup> _rewardGroup;
    engine::Ref<engine::ui::Text> _txtTitle;
    engine::Ref<engine::ui::Text> _txtContent;
    engine::Ref<engine::ui::Text> _txtClaimButton;
    engine::Ref<QuestProgressionGroup> _progressionGroup;
    engine::Ref<engine::ui::Image> _btnImage;
    std::string _spriteDone = "ui/button_grey";
    std::string _spriteClaimable = "ui/button_green";
    std::string _spriteNavigation = "ui/button_blue";

    data::QuestModel* _quest = nullptr;
    data::QuestTypeModel* _currentQuest = nullptr;
    bool _updatedData = false;
    bool _questIsDone = false;
    bool _canClaim = false;
    float _currentProgression = 0;

    void Init(data::QuestModel* quest);
    void UpdateData();
    void UpdateCurrentProgressionContent(data::QuestTypeModel& quest, bool claimed);
    bool CheckUpdatedData() const { return _updatedData; }
    bool CheckIsDone() const { return _questIsDone; }
    data::QuestTypeModel* GetCurrentChildQuest() const { return _currentQuest; }
    bool CheckClaimable(bool updateData);
    bool IsTheLastDailyQuest() const;
    bool IsDaily() const;
    void UpdateRewardInfo(const data::QuestTypeModel& quest);
    void ClaimReward() { ExecuteClaim(); }
    // Grants the step's rewards, then records the claim; a grant that fails
    // is logged and the claim is not recorded (the step stays claimable).
    // True when the claim was recorded.
    bool ExecuteClaim();
    void NavigateTo();

    // The step's text as shown (also without a content label).
    const std::string& ContentText() const { return content_; }

private:
    void SetButton(const std::string& label, const std::string& sprite, bool interactable);
    std::string content_;
};

class QuestPanel : public engine::Component {
public:
    static constexpr const char* kTemplate = "QuestPanel";  // templates::kQuestPanel
    static constexpr const char* kQuestCellTemplate = "QuestCell";
    static constexpr const char* kRewardCellTemplate = "QuestRewardCell";

    static QuestPanel* GetInstance() { return engine::SceneInstance<QuestPanel>::Get(); }

    std::string RewardCellPrefab = kRewardCellTemplate;
    engine::Ref<engine::GameObject> _progressionQuestContent;
    engine::Ref<engine::GameObject> _dailyQuestContent;
    // The scroll views that are shown or hidden to switch lists.
    engine::Ref<engine::GameObject> _progressionView;
    engine::Ref<engine::GameObject> _dailyView;
    engine::Ref<engine::ui::Toggle> _toggleStory;
    engine::Ref<engine::ui::Toggle> _toggleDaily;
    engine::Ref<engine::ui::Button> _btnClose;
    // The hub's quest badge: shown while anything can be claimed.
    engine::Ref<engine::GameObject> _btnDaily;
    std::vector<engine::Ref<engine::ui::Text>> _txtDailyNotification;
    std::vector<engine::Ref<engine::ui::Text>> _lblDailyQuestNotification;
    engine::Ref<engine::ui::Text> _lblProgressQuestNotification;
    std::string _questCellPrefab = kQuestCellTemplate;

    std::vector<engine::Ref<QuestCell>> _progressionQuestCells;
    std::vector<engine::Ref<QuestCell>> _dailyQuestCells;
    bool _isInited = false;
    int _currentNotification = 0;
    int _dailyNotifi = 0;
    int _progressNotifi = 0;

    void Show();
    void Hide();
    // Builds the rows once (also before the panel was first shown, so the
    // badges count from the start).
    void Init();
    void UpdateData();
    void UpdateNotifications(bool updateFromData);
    void GetClaimableTotal();
    void UpdateNewClaimable(data::QuestType type);
    void RemoveNotification(int count, bool daily, bool progress);
    void UpdateNotificationsBadge();
    bool CheckAllDailyIsCompleted() const;
    void OnToggleStoryChanged();
    void OnToggleDailyChanged();
    void SortQuestList() {}
    bool isShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    // Becomes the panel of the scene (a second one removes itself).
    void MakeCurrent();
    void BuildRows(std::vector<data::QuestModel>& quests, engine::GameObject* parent,
                   std::vector<engine::Ref<QuestCell>>& cells);
};

// Raises the quest badge when a counter made a step claimable: it takes the
// kinds of quest the player store counted and hands them to the panel. It
// sits on an object of the home scene that stays active.
class QuestBadgeWatcher : public engine::Component {
protected:
    void Update() override;
};

// Registers the panel's templates (the panel, a row, a reward cell).
void RegisterQuestPanelTemplates();

}  // namespace quorvel::quests
