/*
 * Shows story and daily quests as rows, lets the player claim the rewards of a finished step and
 * keeps badge counts of claimable steps. QuestPanel::Init builds the rows from the data manager's
 * quest models; a row then shows its first unclaimed step and reads that step's counter from the
 * player store to set text, dots and button. A claim pays the rewards, records the step and
 * refreshes the rows. QuestBadgeWatcher passes on the quest types queued in the store, so badges
 * change without a full recount. The builders at the end create the objects and wire them to these
 * components.
 */
#include "quests/QuestPanel.h"
#include "shell/GameSession.h"

#include <algorithm>

#include "data/GameConstant.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "quests/QuestsServices.h"
#include "quests/QuestsUi.h"
#include "rewards/GameItemManager.h"
#include "shell/ApplicationHelper.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"
#include "shell/TextFormatter.h"
#include "store/ItemBonusPackUI.h"

namespace quorvel::quests {

using data::QuestType;
using engine::GameObject;
using engine::Ref;

namespace {

// The two tags go into the format calls as separate arguments, so a translated text decides where
// the colour starts and ends.
constexpr const char* kOrange = "<color=orange>";
constexpr const char* kEnd = "</color>";

// Null when the session has no PlayerManager or that has no player data, so callers check the
// result.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

std::string Word(QuestType type, int target) {
    switch (type) {
        case QuestType::Gather:
            if (target == 0) return Tr("heroes");
            if (target == 1) return Tr("allies");
            if (target == 2) return "Stars";
            return "???";
        case QuestType::Using:
            if (target == 0) return "Coins";
            if (target == 1) return "Gems";
            return "???";
        case QuestType::Developement:
        case QuestType::Evovle:
            if (target == 0) return Tr("heroes");
            if (target == 1) return Tr("allies");
            return "???";
        case QuestType::Upgrade: {
            static const char* const kWords[] = {"heroes", "allies", "items", "castle", "skills"};
            if (target >= 0 && target <= 4) return Tr(kWords[target]);
            return "???";
        }
        default: return "???";
    }
}

// Targets 22 to 24 are named from BossName entries 1 to 3 (23 - 21 = 2); another target is shown
// as its plain number.
std::string EnemyName(int target) {
    if (target >= 22 && target <= 24)
        return std::string(data::GameConstant::BossName[static_cast<size_t>(target - 21)]);
    return std::to_string(target);
}

// Share of the goal reached, not capped: 15 of 10 gives 1.5, and the dot group cuts it to 1. A
// goal of 0 or less would break the division, so it counts as full once `now` has reached it.
float Fraction(int now, int need) {
    if (need > 0) return static_cast<float>(now) / static_cast<float>(need);
    return now >= need ? 1.0f : 0.0f;
}

}  // namespace

// --- Dots and rewards ---------------------------------------------------------------

void QuestProgressionDot::SetState(DotState dotState, float doneFill) {
    // `doneFill` matters just for Doing; NotYet and Done force an empty and a full dot. A hidden
    // dot is switched on again by a later visible state.
    state = dotState;
    if (dotState == DotState::Invisable) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (auto* fill = _imgFill.get()) {
        fill->fillAmount = dotState == DotState::NotYet ? 0.0f : dotState == DotState::Done ? 1.0f : doneFill;
    }
}

// `now` is the one-based number of the current step. With now 3, total 5, unclaimed and
// progression 0.4, dots 0 and 1 are full, dot 2 is filled to 0.4, dots 3 and 4 are empty and the
// rest are hidden. `claimed` makes the current dot full as well.
void QuestProgressionGroup::UpdateProgression(int now, int total, bool claimed, float progression) {
    const int m = std::min(now, total);
    for (size_t k = 0; k < _dots.size(); ++k) {
        QuestProgressionDot* dot = _dots[k].get();
        if (!dot) continue;
        const int i = static_cast<int>(k);
        if (i < m - 1 || (i == m - 1 && claimed))
            dot->SetState(QuestProgressionDot::DotState::Done, 1);
        else if (i == m - 1)
            dot->SetState(QuestProgressionDot::DotState::Doing, std::min(progression, 1.0f));
        else if (i < total)
            dot->SetState(QuestProgressionDot::DotState::NotYet, 0);
        else
            dot->SetState(QuestProgressionDot::DotState::Invisable, 0);
    }
}

void RewardCell::Init(const data::QuestBonusItem& reward) {
    if (auto* t = _txtAmount.get()) t->text = "x" + std::to_string(reward.numb);
    if (auto* img = _imgItem.get()) {
        img->sprite = store::ItemBonusPackUI::IconFor(reward.items);
        img->preserveAspect = true;
    }
}

void RewardGroup::UpdateData(const std::vector<data::QuestBonusItem>& items) {
    // The pointers are copied first so that the destroying loop does not walk the child list
    // itself.
    std::vector<GameObject*> old;
    for (const auto& child : gameObject()->children()) old.push_back(child.get());
    for (GameObject* child : old) {
        child->SetActive(false);
        engine::Destroy(child);
    }
    QuestPanel* panel = QuestPanel::GetInstance();
    // Without a current panel the cells come from the default template name.
    const std::string cellTemplate = panel ? panel->RewardCellPrefab : QuestPanel::kRewardCellTemplate;
    for (const auto& reward : items) {
        GameObject* cell = engine::Templates::Instantiate(cellTemplate, gameObject());
        if (!cell) continue;
        cell->transform().localScale = {1, 1, 1};
        if (auto* c = cell->GetComponent<RewardCell>()) c->Init(reward);
        cell->SetActive(true);
    }
}

// --- A row ----------------------------------------------------------------------------

bool QuestCell::IsDaily() const { return _quest && _quest->SequenceType == data::QuestSequenceType::Daily; }

// The row keeps the raw pointer, so the model must outlive it and must not move in memory. The
// button stays locked until UpdateData has chosen a step and set its state.
void QuestCell::Init(data::QuestModel* quest) {
    if (!quest) return;
    _quest = quest;
    if (auto* b = _btnClaim.get()) b->interactable = false;
    UpdateData();
}

// Picks the step to show: the first in list order whose claim is not recorded. When all are
// claimed, the row shows its last step as done. A quest without steps gets just its title and
// description.
void QuestCell::UpdateData() {
    if (!_quest) return;
    // Down while the row is being refreshed; the panel's recount checks CheckUpdatedData before it
    // counts a row.
    _updatedData = false;
    if (auto* t = _txtTitle.get()) t->text = Tr(("quest_name" + std::to_string(_quest->id)).c_str());
    if (auto* t = _txtContent.get()) t->text = _quest->description;
    auto* store = data::PlayerManager::GetInstance();
    auto& steps = _quest->listQuestType;
    const int n = static_cast<int>(steps.size());
    bool found = false;
    for (int k = 0; k < n; ++k) {
        if (store && store->CheckQuestClaimState(IsDaily(), _quest->id, steps[static_cast<size_t>(k)].Id)) continue;
        UpdateCurrentProgressionContent(steps[static_cast<size_t>(k)], false);
        // k is zero-based and the group wants a one-based step: index 2 of 5 is passed as 3.
        if (auto* g = _progressionGroup.get()) g->UpdateProgression(k + 1, n, false, _currentProgression);
        _questIsDone = false;
        found = true;
        break;
    }
    if (!found && n > 0) {
        // Passing n for both numbers with `claimed` set fills the dots of all n steps; a finished
        // quest then moves to the end of its list.
        if (auto* g = _progressionGroup.get()) g->UpdateProgression(n, n, true, 0);
        UpdateCurrentProgressionContent(steps.back(), true);
        _questIsDone = true;
        gameObject()->SetAsLastSibling();
    }
    _updatedData = true;
}

// Makes `quest` the row's current step, which ExecuteClaim pays and NavigateTo reads. Each type
// takes its count from the store, derives _canClaim and builds its text; the shared tail then sets
// rewards and button. `claimed` affects the tail alone, so _canClaim can be true on a step already
// claimed.
void QuestCell::UpdateCurrentProgressionContent(data::QuestTypeModel& quest, bool claimed) {
    _currentQuest = &quest;
    auto* store = data::PlayerManager::GetInstance();
    // Tells the store whether the daily (1) or the story (0) count is wanted.
    const int type = IsDaily() ? 1 : 0;
    const int r = quest.RequestValue1;
    const int target = quest.TargetID;
    const std::string O = kOrange, E = kEnd;
    // The usual rule for steps with a counter: 7 of 10 is not claimable and gives 0.7, 10 of 10 is
    // claimable and gives 1.
    auto amounts = [&](int c) {
        _canClaim = c >= r;
        _currentProgression = Fraction(c, r);
    };
    auto format = [](const char* key, const std::vector<std::string>& args) {
        return shell::TextFormatter::Format(Tr(key), args);
    };
    std::string text;
    switch (quest.questType) {
        case QuestType::Kill: {
            const int c = store ? store->GetCurrentKillQuest(type, target) : 0;
            amounts(c);
            text = format("quest_des_kill", {O, std::to_string(c), std::to_string(r), E});
            if (target > 0) text += " " + O + EnemyName(target) + E;
            // A story step that counts kills of target 0 also copies its count into the game
            // stats. The comparison keeps a refresh from saving when nothing has changed.
            if (!IsDaily() && target == 0 && store) {
                if (auto* stats = data::QuestHelper::GameStageDBModel(); stats && stats->enemyKill != c) {
                    stats->enemyKill = c;
                    store->SaveGameStats();
                }
            }
            break;
        }
        case QuestType::CompleteStage:
            // With at most one completion asked for, reaching the stage is enough: stage 9 for
            // target 12 gives 0.75 and no claim.
            if (r <= 1) {
                const int c = store ? store->GetCurrentStageId() : 0;
                _canClaim = c >= target;
                _currentProgression = Fraction(c, target);
                text = format("quest_des_complete_stage", {O, std::to_string(target), E});
            } else {
                const int w = store ? store->GetCurrentCompleteStage(target, true) : 0;
                const int stage = store ? store->GetCurrentStageId() : 0;
                // Repeated completions need both the stage reached and the count met. The fraction
                // follows the count alone, so 2 of 3 gives about 0.67 whatever the stage.
                _canClaim = stage >= target && w >= r;
                _currentProgression = Fraction(w, r);
                text = shell::TextFormatter::Format(
                    "Complete stage <color=orange>{0}</color> - <color=orange>{1}/{2}</color> times",
                    {std::to_string(target), std::to_string(w), std::to_string(r)});
            }
            break;
        case QuestType::Gather: {
            const int c = store ? store->GetCurrentGatherQuest(target) : 0;
            amounts(c);
            text =
                format("quest_des_gather", {O, std::to_string(c), std::to_string(r), E, Word(quest.questType, target)});
            break;
        }
        case QuestType::Using: {
            const int c = store ? store->GetCurrentUsingQuest(type, target) : 0;
            amounts(c);
            text =
                format("quest_des_using", {O, std::to_string(c), std::to_string(r), E, Word(quest.questType, target)});
            break;
        }
        case QuestType::Developement: {
            // RequestValue2 is a second condition for the count and is shown at the end of the
            // text, after the word.
            const int c = store ? store->GetCurrentDevelopmentQuest(target, quest.RequestValue2) : 0;
            amounts(c);
            text =
                format("quest_des_development", {O, std::to_string(c), std::to_string(r), E,
                                                 Word(quest.questType, target), std::to_string(quest.RequestValue2)});
            break;
        }
        case QuestType::Upgrade: {
            const int c = store ? store->GetCurrentUpgradeQuest(type, target) : 0;
            amounts(c);
            // The word comes before the numbers here, unlike in the gather, using and development
            // texts. The argument order must match the placeholders of the translated text.
            text = format("quest_des_upgrade",
                          {O, Word(quest.questType, target) + " ", std::to_string(c), std::to_string(r), E});
            break;
        }
        case QuestType::Evovle: {
            const int c = store ? store->GetCurrentEvovleQuest(type, target) : 0;
            amounts(c);
            // Its own text: the development text takes its arguments in another order.
            text =
                format("quest_des_evolve", {O, Word(quest.questType, target), std::to_string(c), std::to_string(r), E});
            break;
        }
        case QuestType::Chest: {
            const int c = store ? store->GetCurrentChestQuest(type, target) : 0;
            amounts(c);
            text = format("quest_des_chest", {O, std::to_string(c), std::to_string(r), E, _quest->description});
            break;
        }
        case QuestType::Shop: {
            const int c = store ? store->GetCurrentShopQuest(type, target, quest.RequestValue2) : 0;
            amounts(c);
            text = format("quest_des_shop",
                          {Tr(quest.RequestValue2 == 0 ? "buy" : "sell"), O, std::to_string(c), std::to_string(r), E});
            // Target 0 names no currency, 1 names Coins and other values name Gems.
            if (target == 1)
                text += " Coins";
            else if (target != 0)
                text += " Gems";
            break;
        }
        case QuestType::CompleteAllDaily: {
            // Depends on the done state of the other daily rows, so those must be refreshed before
            // this one for the result to be current. Without a panel the step cannot be claimed.
            QuestPanel* panel = QuestPanel::GetInstance();
            _canClaim = panel && panel->CheckAllDailyIsCompleted();
            text = Tr("quest_des_complete_quest");
            break;
        }
        case QuestType::LuckySpin: {
            const int c = store ? store->GetCurrentLuckySpinQuest(type, target) : 0;
            amounts(c);
            text = format("quest_des_lucky_spin", {O, std::to_string(c), std::to_string(r), E, _quest->description});
            // Coin rewards grow with the player's zone: zone 3 gives 30000. The amount is written
            // into the step itself before the reward cells are filled, so the cells and
            // ExecuteClaim use the same number.
            if (data::PlayerDataModel* p = Profile())
                for (auto& reward : quest.RewardItems)
                    if (reward.items.bonusItemTypes == data::BonusItems::BonusItemType::Coins)
                        reward.numb = p->zoneID * 10000;
            break;
        }
        default:
            // A type without a case here cannot be claimed and falls back to the quest's
            // description.
            _canClaim = false;
            text = _quest->description;
            break;
    }
    content_ = text;
    // Claimable rows move to the top of their list. If several are refreshed in one pass, the last
    // of them ends up first.
    if (_canClaim && !claimed) gameObject()->SetAsFirstSibling();
    if (auto* t = _txtContent.get()) t->text = text;
    UpdateRewardInfo(quest);

    // This method runs on every refresh, so the old handler has to go first; otherwise one tap
    // would run several handlers, perhaps both claim and navigation.
    if (auto* b = _btnClaim.get()) b->onClick.Clear();
    if (claimed) {
        SetButton("Done", _spriteDone, false);
    } else if (_canClaim) {
        SetButton(Tr("claim"), _spriteClaimable, true);
        // The handler holds a Ref and asks it for the row at the time of the tap, and does nothing
        // if it gets null.
        Ref<QuestCell> self(this);
        if (auto* b = _btnClaim.get())
            b->onClick.Connect([self] {
                if (auto* c = self.get()) c->ClaimReward();
            });
    } else {
        SetButton("Go", _spriteNavigation, true);
        Ref<QuestCell> self(this);
        if (auto* b = _btnClaim.get())
            b->onClick.Connect([self] {
                if (auto* c = self.get()) c->NavigateTo();
            });
    }
}

void QuestCell::SetButton(const std::string& label, const std::string& sprite, bool interactable) {
    if (auto* t = _txtClaimButton.get()) t->text = label;
    if (auto* img = _btnImage.get()) img->sprite = sprite;
    if (auto* b = _btnClaim.get()) {
        b->interactable = interactable;
        // The pressed look is found by name, so a sprite passed in needs a partner with the
        // "_pressed" suffix.
        b->pressedSprite = sprite + "_pressed";
    }
}

// With `updateData` false this returns the result of the last refresh; with true it first picks
// the current step again and rereads its counter.
bool QuestCell::CheckClaimable(bool updateData) {
    if (updateData) UpdateData();
    return _canClaim;
}

// True for the daily quest whose last step asks for the other daily quests to be completed.
// CheckAllDailyIsCompleted leaves this row out, because otherwise it would wait for itself.
bool QuestCell::IsTheLastDailyQuest() const {
    return IsDaily() && !_quest->listQuestType.empty() &&
           _quest->listQuestType.back().questType == QuestType::CompleteAllDaily;
}

void QuestCell::UpdateRewardInfo(const data::QuestTypeModel& quest) {
    if (auto* g = _rewardGroup.get()) g->UpdateData(quest.RewardItems);
}

// Pays the current step's rewards, records the claim in the daily or the story list, then updates
// panel, effect and sound. Returns false when no step is set or a payment throws; in both cases
// the claim is not recorded and the panel is left as it was.
bool QuestCell::ExecuteClaim() {
    if (!_quest || !_currentQuest) return false;
    for (const auto& reward : _currentQuest->RewardItems) {
        try {
            rewards::GameItemManager::GetInstance()->ClaimBonusItemNum(reward.items, reward.numb);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Claim reward error: ") + e.what());
            return false;
        }
    }
    auto* store = data::PlayerManager::GetInstance();
    const bool daily = IsDaily();
    if (daily)
        store->AddDailyQuestClaimList(_quest->id, _currentQuest->Id);
    else
        store->AddQuestClaimList(_quest->id, _currentQuest->Id);
    engine::Log::Info("Quest claimed: " + std::to_string(_quest->id) + "." + std::to_string(_currentQuest->Id));
    if (QuestPanel* panel = QuestPanel::GetInstance()) {
        // Must follow the claim record and the log line: the panel's refresh looks for the first
        // unclaimed step and moves _currentQuest on to it, so its Id would no longer be that of
        // the step just paid.
        panel->RemoveNotification(1, daily, !daily);
        panel->UpdateData();
    }
    ClaimEffect(gameObject());
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CollectReward);
    return true;
}

// Sends the player to where the step can be advanced, then closes the panel. Up to tutorial step
// 7, or for a type without a destination such as Gather, it just closes.
void QuestCell::NavigateTo() {
    data::PlayerDataModel* p = Profile();
    if (p && p->Tutorial > 7 && _currentQuest) {
        auto& s = QuestsServices::Get();
        const int target = _currentQuest->TargetID;
        switch (_currentQuest->questType) {
            case QuestType::Kill:
            case QuestType::CompleteStage: s.showHomeTab(data::HomeTab::Fight); break;
            case QuestType::Using:
            case QuestType::Chest:
            case QuestType::Shop: s.showHomeTab(data::HomeTab::Shop); break;
            case QuestType::Developement:
            case QuestType::Evovle:
                if (target == 0 || target == 1) s.showHomeTab(data::HomeTab::Heroes);
                break;
            case QuestType::Upgrade:
                if (target >= 0 && target <= 4) s.showHomeTab(data::HomeTab::Heroes);
                break;
            case QuestType::LuckySpin: s.showPopupLuckySpin(); break;
            default: break;
        }
    }
    if (QuestPanel* panel = QuestPanel::GetInstance()) panel->Hide();
}

// --- The panel ------------------------------------------------------------------------

void QuestPanel::Awake() { MakeCurrent(); }

// Makes this panel the one that GetInstance returns. If another is already current, this one
// destroys its own object instead. A repeated call on the current panel just publishes it again,
// so both Awake and Init can call it.
void QuestPanel::MakeCurrent() {
    if (QuestPanel* other = GetInstance(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::SceneInstance<QuestPanel>::Publish(this, *this);
}

void QuestPanel::OnDestroy() { engine::SceneInstance<QuestPanel>::Withdraw(this); }

void QuestPanel::Start() {
    Ref<QuestPanel> self(this);
    if (auto* b = _btnClose.get())
        b->onClick.Connect([self] {
            if (auto* p = self.get()) p->Hide();
        });
    // Returns at once if Show has already built the rows.
    Init();
}

bool QuestPanel::isShown() const { return gameObject()->activeInHierarchy(); }

// The first call builds everything through Init, which also counts and sets the badges. Later
// calls refresh the rows before the recount, because the count reads the _canClaim that the
// refresh sets.
void QuestPanel::Show() {
    gameObject()->SetActive(true);
    gameObject()->transform().localScale = {1, 1, 1};
    if (!_isInited) {
        Init();
    } else {
        UpdateData();
        GetClaimableTotal();
        UpdateNotificationsBadge();
    }
}

// A visible panel closes through its PopupController if it has one; otherwise the object is simply
// switched off.
void QuestPanel::Hide() {
    if (auto* pc = GetComponent<shell::PopupController>(); pc && gameObject()->activeInHierarchy())
        pc->ClosePopup();
    else
        gameObject()->SetActive(false);
}

// Creates a row per quest and stores its cell in `cells`. The loop must go by reference, since
// Init keeps the address of the model: a copy would leave the row with a dangling pointer. A
// template that yields no object or no QuestCell is skipped.
void QuestPanel::BuildRows(std::vector<data::QuestModel>& quests, GameObject* parent,
                           std::vector<Ref<QuestCell>>& cells) {
    for (data::QuestModel& quest : quests) {
        GameObject* row = engine::Templates::Instantiate(_questCellPrefab, parent);
        if (!row) continue;
        row->name = quest.name;
        row->transform().localScale = {1, 1, 1};
        auto* cell = row->GetComponent<QuestCell>();
        if (!cell) continue;
        // Init already refreshes the row, so an all-daily step is judged against the rows added so
        // far; rows added after it are not yet seen.
        cells.emplace_back(cell);
        cell->Init(&quest);
        row->SetActive(true);
    }
}

void QuestPanel::Init() {
    if (_isInited) return;
    // Has to come before the rows are built, because they reach the panel through GetInstance
    // during their first refresh.
    MakeCurrent();
    // The story list starts visible, matching the story tab, which is created switched on.
    if (auto* v = _progressionView.get()) v->SetActive(true);
    if (auto* v = _dailyView.get()) v->SetActive(false);
    _progressionQuestCells.clear();
    _dailyQuestCells.clear();
    auto* dm = data::GameDataManager::GetInstance();
    if (dm) {
        BuildRows(dm->GetListQuestModel().listQuestModel, _progressionQuestContent.get(), _progressionQuestCells);
        BuildRows(dm->GetListDailyQuestModel().listQuestModel, _dailyQuestContent.get(), _dailyQuestCells);
    }
    GetClaimableTotal();
    UpdateNotificationsBadge();
    _isInited = true;
}

void QuestPanel::UpdateData() {
    for (auto& c : _progressionQuestCells)
        if (auto* cell = c.get()) cell->UpdateData();
    for (auto& c : _dailyQuestCells)
        if (auto* cell = c.get()) cell->UpdateData();
}

// With `updateFromData` false the labels are redrawn from the present counters without looking at
// the rows.
void QuestPanel::UpdateNotifications(bool updateFromData) {
    if (updateFromData) GetClaimableTotal();
    UpdateNotificationsBadge();
}

// Counts from zero, so it also corrects counters that were changed step by step. Two claimable
// story rows and one daily row give a total of 3, with 2 and 1 on the tabs.
void QuestPanel::GetClaimableTotal() {
    _currentNotification = _dailyNotifi = _progressNotifi = 0;
    // _canClaim alone is not enough: a finished quest still shows its last step, whose counter can
    // keep the flag true.
    for (auto& c : _progressionQuestCells)
        if (auto* cell = c.get(); cell && cell->_canClaim && cell->CheckUpdatedData() && !cell->CheckIsDone()) {
            ++_currentNotification;
            ++_progressNotifi;
        }
    for (auto& c : _dailyQuestCells)
        if (auto* cell = c.get(); cell && cell->_canClaim && cell->CheckUpdatedData() && !cell->CheckIsDone()) {
            ++_currentNotification;
            ++_dailyNotifi;
        }
}

// Refreshes the rows whose current step has this type and counts just those that turn from not
// claimable to claimable. A row that was already claimable is in the counters and is left alone,
// so repeated calls do not count it twice.
void QuestPanel::UpdateNewClaimable(data::QuestType type) {
    auto check = [&](std::vector<Ref<QuestCell>>& cells, int& count) {
        for (auto& c : cells) {
            QuestCell* cell = c.get();
            if (!cell || !cell->GetCurrentChildQuest() || cell->GetCurrentChildQuest()->questType != type) continue;
            // Read before CheckClaimable, which refreshes the row and overwrites the flag.
            const bool before = cell->_canClaim;
            if (!before && cell->CheckClaimable(true)) {
                ++_currentNotification;
                ++count;
            }
        }
    };
    check(_progressionQuestCells, _progressNotifi);
    check(_dailyQuestCells, _dailyNotifi);
    UpdateNotificationsBadge();
}

// Takes `count` off the total but one off each chosen tab counter, and none of them falls below 0.
// With a total of 3 and count 1 the total becomes 2.
void QuestPanel::RemoveNotification(int count, bool daily, bool progress) {
    if (daily) _dailyNotifi = std::max(0, _dailyNotifi - 1);
    if (progress) _progressNotifi = std::max(0, _progressNotifi - 1);
    _currentNotification = count >= _currentNotification ? 0 : _currentNotification - count;
    UpdateNotificationsBadge();
}

// The daily button and its labels show the total of both lists; the labels on the tabs show their
// own list.
void QuestPanel::UpdateNotificationsBadge() {
    auto showWith = [](const Ref<engine::ui::Text>& label, int count) {
        engine::ui::Text* t = label.get();
        if (!t) return;
        t->text = std::to_string(count);
        // The label's parent is the badge, so the whole badge disappears at 0, not just the
        // number.
        if (GameObject* holder = t->gameObject()->parent()) holder->SetActive(count > 0);
    };
    if (GameObject* b = _btnDaily.get()) b->SetActive(_currentNotification > 0);
    for (auto& t : _txtDailyNotification) showWith(t, _currentNotification);
    for (auto& t : _lblDailyQuestNotification) showWith(t, _dailyNotifi);
    showWith(_lblProgressQuestNotification, _progressNotifi);
}

// Rows that are gone and the all-daily row itself are passed over. If no other row is left to
// check, the result is true.
bool QuestPanel::CheckAllDailyIsCompleted() const {
    for (const auto& c : _dailyQuestCells) {
        const QuestCell* cell = c.get();
        if (!cell || cell->IsTheLastDailyQuest()) continue;
        if (!cell->CheckIsDone()) return false;
    }
    return true;
}

void QuestPanel::OnToggleStoryChanged() {
    if (auto* v = _progressionView.get()) v->SetActive(true);
    if (auto* v = _dailyView.get()) v->SetActive(false);
    shell::ApplicationHelper::PostAnalyticsEvent("show_progress_quest");
}

void QuestPanel::OnToggleDailyChanged() {
    if (auto* v = _progressionView.get()) v->SetActive(false);
    if (auto* v = _dailyView.get()) v->SetActive(true);
    shell::ApplicationHelper::PostAnalyticsEvent("show_daily_quest");
}

// Hands the quest types queued in the store to the panel. Without a panel the queue is kept for a
// later call.
void QuestBadgeWatcher::Update() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    QuestPanel* panel = QuestPanel::GetInstance();
    if (!store || !panel || store->countedQuestTypes.empty()) return;
    // The types are moved out and the queue emptied before any row is refreshed, so types added
    // meanwhile wait for the next call and the loop's list does not change.
    const std::vector<QuestType> types = std::move(store->countedQuestTypes);
    store->countedQuestTypes.clear();
    // The types can be dropped here, since Init reads the counters and counts all rows when it
    // runs.
    if (!panel->_isInited) return;
    for (QuestType type : types) panel->UpdateNewClaimable(type);
}

// --- Templates ------------------------------------------------------------------------

namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

constexpr float kRowWidth = 900, kRowHeight = 270;

void BuildRewardCell(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {112, 112};
    auto* cell = root.AddComponent<RewardCell>();
    RewardSlot slot = MakeRewardSlot(&root, 0, 0, 112);
    cell->_imgBG = Ref<Image>(slot.frame);
    cell->_imgItem = Ref<Image>(slot.icon);
    cell->_txtAmount = Ref<Text>(slot.count);
}

// Builds one row and hands its parts to QuestCell, which checks each part for null before use.
// Texts, sprites and the button state stay as placeholders until QuestCell::Init fills them.
void BuildQuestCell(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {kRowWidth, kRowHeight};
    auto* cell = root.AddComponent<QuestCell>();
    GameObject* card = K::Fill(&root, "Card");
    K::AddSliced(card, "panel_stone", K::kPanelBorder, 0.55f)->raycastTarget = false;
    cell->_txtTitle = Ref<Text>(K::Label(&root, "", {36, 20, 560, 56},
                                         {.size = 40, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    Text* content =
        K::Label(&root, "", {36, 74, 560, 84},
                 {.size = 32, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    content->bestFit = true;
    content->minSize = 20;
    content->maxSize = 32;
    cell->_txtContent = Ref<Text>(content);

    // One dot per step, up to six.
    GameObject* dots = K::Place(&root, "Dots", 36, 170, 300, 36);
    auto* group = dots->AddComponent<QuestProgressionGroup>();
    cell->_progressionGroup = Ref<QuestProgressionGroup>(group);
    // Dots are 36 wide and 46 apart, so the sixth ends at 5 * 46 + 36 = 266, within the 300 of
    // their holder. A quest with more steps shows its first six.
    for (int i = 0; i < 6; ++i) {
        GameObject* d = K::Place(dots, "Dot", i * 46.0f, 0, 36, 36);
        auto* dot = d->AddComponent<QuestProgressionDot>();
        Image* border = K::AddImage(d, "icon_star_off");
        border->raycastTarget = false;
        // Lies over the unlit star and is filled vertically; SetState drives its fillAmount to
        // show a step's progress.
        Image* fill = K::AddImage(K::Fill(d, "Fill"), "icon_star");
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Vertical;
        fill->raycastTarget = false;
        dot->_imgBorder = Ref<Image>(border);
        dot->_imgFill = Ref<Image>(fill);
        group->_dots.emplace_back(dot);
    }

    // The step's rewards in a row under the text, right of the dots.
    GameObject* rewards = K::Place(&root, "Rewards", 340, 150, 360, 112);
    auto* row = rewards->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = TextAnchor::Left;
    cell->_rewardGroup = Ref<RewardGroup>(rewards->AddComponent<RewardGroup>());

    Button* claim = K::MakeButton(&root, "green", "", {680, 70, 196, 104}, 40);
    claim->disabledSprite = "ui/button_grey";
    cell->_btnClaim = Ref<Button>(claim);
    cell->_btnImage = Ref<Image>(claim->gameObject()->GetComponent<Image>());
    if (Text* label = claim->gameObject()->GetComponentInChildren<Text>(true)) {
        label->bestFit = true;
        label->minSize = 22;
        label->maxSize = 40;
        cell->_txtClaimButton = Ref<Text>(label);
    }
}

// Returns the view, which the tabs switch on and off, and passes back through `content` the object
// that the rows are placed in.
GameObject* ScrollList(GameObject* parent, const char* name, GameObject*& content) {
    const K::ScrollColumnParts scroll = K::ScrollColumn(parent, name, {40, 230, 920, 1160}, 14);
    content = scroll.content;
    return scroll.view;
}

void BuildQuestPanel(GameObject& root) {
    // Above the tab bar: the panel ends over the bar's top edge.
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("home_quest"), 1000, 1440, 230);
    // The panel is meant to stay after closing: a later Show reuses the rows from the first Init,
    // and the badge counters go on using them.
    K::AnimateFrame(f)->_destroy = false;
    auto* panel = root.AddComponent<QuestPanel>();
    Ref<QuestPanel> ref(panel);
    panel->_btnClose = Ref<Button>(f.close);

    auto* tabs = root.AddComponent<ToggleGroup>();
    Toggle* story = K::Tab(f.panel, Tr("quest_story"), {90, 100, 400, 100}, true, 40);
    Toggle* daily = K::Tab(f.panel, Tr("quest_daily"), {510, 100, 400, 100}, false, 40);
    story->SetGroup(tabs);
    daily->SetGroup(tabs);
    // A change of tab can notify both toggles; testing `on` lets just the newly chosen tab switch
    // the lists.
    story->onValueChanged.Connect([ref](bool on) {
        if (auto* p = ref.get(); p && on) p->OnToggleStoryChanged();
    });
    daily->onValueChanged.Connect([ref](bool on) {
        if (auto* p = ref.get(); p && on) p->OnToggleDailyChanged();
    });
    panel->_toggleStory = Ref<Toggle>(story);
    panel->_toggleDaily = Ref<Toggle>(daily);
    // Each tab carries the count of its claimable steps.
    GameObject* storyBadge = K::Badge(story->gameObject(), "0", 410, -16);
    GameObject* dailyBadge = K::Badge(daily->gameObject(), "0", 410, -16);
    panel->_lblProgressQuestNotification = Ref<Text>(storyBadge->GetComponentInChildren<Text>(true));
    panel->_lblDailyQuestNotification.emplace_back(dailyBadge->GetComponentInChildren<Text>(true));
    // Both badges start hidden with a count of 0 and appear once UpdateNotificationsBadge finds
    // something to claim.
    storyBadge->SetActive(false);
    dailyBadge->SetActive(false);

    GameObject* storyContent = nullptr;
    GameObject* dailyContent = nullptr;
    panel->_progressionView = Ref<GameObject>(ScrollList(f.panel, "StoryList", storyContent));
    panel->_dailyView = Ref<GameObject>(ScrollList(f.panel, "DailyList", dailyContent));
    panel->_progressionQuestContent = Ref<GameObject>(storyContent);
    panel->_dailyQuestContent = Ref<GameObject>(dailyContent);
}

}  // namespace

// Must run before a panel is created, because its rows and reward cells are instantiated by
// template name.
void RegisterQuestPanelTemplates() {
    engine::Templates::Register(QuestPanel::kRewardCellTemplate,
                                [](GameObject& root, bool&) { BuildRewardCell(root); });
    engine::Templates::Register(QuestPanel::kQuestCellTemplate, [](GameObject& root, bool&) { BuildQuestCell(root); });
    engine::Templates::Register(QuestPanel::kTemplate, [](GameObject& root, bool& activate) {
        BuildQuestPanel(root);
        // The panel starts inactive, and Show switches it on.
        activate = false;
    });
}

}  // namespace quorvel::quests
