/*
 * Routes home popups through two steps: Ensure finds or makes the object, and ShowFiltered makes
 * it current, starts the filter and the guard and shows it; data is filled in afterwards. The
 * tutorial, reward, boss PvP and offline-coin popups skip ShowFiltered, so those calls leave
 * curPopup alone. isOpen is the shared guard: it is true for kGuard seconds after an opening, not
 * for as long as a popup is visible. ClosePopup acts on curPopup, while CloseCurrentPopup picks
 * what the back key closes.
 */
#include "home/popups/GamePopupController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "home/HomeNames.h"
#include "home/HomeServices.h"
#include "home/ScreenStack.h"
#include "home/popups/ITutorialHomePopup.h"
#include "quests/OfflineCoins.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "store/PopupLootBoxInfo.h"
#include "store/StoreTemplates.h"

namespace quorvel::home {

using K = shell::ScreenKit;

void GamePopupController::Awake() {
    engine::SceneInstance<GamePopupController>::Publish(this, *this);
    engine::SceneInstance<shell::IGamePopupHub>::Publish(this, *this);
}

void GamePopupController::OnDestroy() {
    engine::SceneInstance<shell::IGamePopupHub>::Withdraw(this);
    engine::SceneInstance<GamePopupController>::Withdraw(this);
}

const char* GamePopupController::StandInTitle(const std::string& templateName) {
    static const std::pair<const char*, const char*> kTitles[] = {
        {kPopupStarBonus, "home_star_bonus"},
        {kPopupDailyGift, "popup_daily_gift"},
        {kPopupQuestEvent, "home_quest"},
        {kPopupBattlePass, "popup_battle_pass"},
        {kPopupTutorial, "placeholder_tutorial_title"},
    };
    for (const auto& [name, key] : kTitles)
        if (templateName == name) return key;
    return "coming_soon";
}

engine::GameObject* GamePopupController::MakeStandIn(const char* name, const char* titleKey) {
    engine::GameObject* root = engine::GameObject::Create(name, gameObject());
    K::PopupFrameParts f = K::PopupFrameOn(root, shell::Lang::GetInstance()->getString(titleKey), 820, 560);
    K::Label(f.panel, shell::Lang::GetInstance()->getString("coming_soon"), {70, 140, 680, 220},
             {.size = 40, .color = K::kParchment, .display = false, .outline = 3})
        ->bold = true;
    shell::PopupController* pc = K::AnimateFrame(f);
    engine::ui::Button* ok =
        K::MakeButton(f.panel, "green", shell::Lang::GetInstance()->getString("close"), {250, 410, 320, 110}, 50);
    engine::Ref<GamePopupController> self(this);
    ok->onClick.Connect([self] {
        if (auto* hub = self.get()) hub->ClosePopup();
    });
    if (f.close) {
        // Handlers the frame came with are dropped so that this button, too, goes through the hub,
        // which also takes the dark filter away; closing the frame alone would leave the filter
        // up.
        f.close->onClick.Clear();
        f.close->onClick.Connect([self] {
            if (auto* hub = self.get()) hub->ClosePopup();
        });
    }
    (void)pc;
    root->SetActive(false);
    return root;
}

void GamePopupController::ShowStandIn(const char* name, const char* titleKey) {
    if (isOpen) return;
    if (engine::GameObject* old = standIn_.get(); old && old->name != name) {
        engine::Destroy(old);
        standIn_.reset();
    }
    if (!standIn_) standIn_ = engine::Ref<engine::GameObject>(MakeStandIn(name, titleKey));
    ShowFiltered(standIn_.get());
}

engine::GameObject* GamePopupController::Ensure(engine::Ref<engine::GameObject>& field, const char* templateName) {
    if (engine::GameObject* g = field.get()) return g;
    if (!engine::Templates::Exists(templateName)) {
        // The screen comes later: its stand-in says so.
        engine::GameObject* g = MakeStandIn(templateName, StandInTitle(templateName));
        field = engine::Ref<engine::GameObject>(g);
        return g;
    }
    engine::GameObject* g = engine::Templates::Instantiate(templateName, gameObject());
    if (!g) return nullptr;
    g->transform().localScale = {1, 1, 1};
    field = engine::Ref<engine::GameObject>(g);
    return g;
}

engine::GameObject* GamePopupController::ShowPopupBossPVPSelect() {
    engine::GameObject* popup = Ensure(popupBossPVPSelect, kPopupBossPVPSelect);
    if (popup) popup->SetAsLastSibling();
    return popup;
}

// A null popup changes nothing, so callers may pass Ensure's result directly. With the default
// index of -1 the sibling order is left alone. A popup without a PopupController is just activated
// and logged here.
void GamePopupController::ShowFiltered(engine::GameObject* popup, int siblingIndex) {
    if (!popup) return;
    curPopup = engine::Ref<engine::GameObject>(popup);
    StartCoroutine(FilterRoutine());
    popup->SetActive(true);
    if (siblingIndex >= 0) popup->SetSiblingIndex(siblingIndex);
    if (auto* pc = popup->GetComponent<shell::PopupController>())
        pc->ShowPopup();
    else
        shell::PopupController::LogShown(popup->name);
}

// isOpen turns false after kGuard seconds although the popup is still up; from then on ClosePopup
// and the openings that test the guard are accepted.
engine::Routine GamePopupController::FilterRoutine() {
    if (engine::GameObject* f = blackFilter.get()) f->SetActive(true);
    isOpen = true;
    co_await engine::WaitSeconds(kGuard);
    isOpen = false;
}

void GamePopupController::ShowPopupRaidLevel(const data::LevelModel& level, const data::LevelSaveModel& levelModel) {
    // Tested before Ensure, so a refused tap does not make a popup.
    if (isOpen) return;
    engine::GameObject* popup = Ensure(popupRaidLevel, templates::kRaidLevelPopup);
    if (!popup) return;
    ShowFiltered(popup);
    for (auto& c : popup->components())
        if (auto* raid = dynamic_cast<IRaidLevelPopup*>(c.get())) {
            raid->SetLevelData(level, levelModel);
            break;
        }
}

void GamePopupController::ShowPopupSetting() {
    if (isOpen) return;
    ShowFiltered(Ensure(popupSetting, kPopupSetting));
}

void GamePopupController::ShowPopupDailyGift() {
    if (isOpen) return;
    ShowFiltered(Ensure(popupDailyGift, kPopupDailyGift));
}

void GamePopupController::ShowPopupStarBonus() {
    if (isOpen) return;
    ShowFiltered(Ensure(popupStarBonus, kPopupStarBonus), 1);
}

void GamePopupController::ShowPoppupOfflieConInfo(int coinsBonus, int minutes) {
    engine::GameObject* popup = popupOfflineCoinInfo.get();
    if (!popup) {
        if (!engine::Templates::Exists(kPopupOfflineCoinInfo)) return;
        popup = engine::Templates::Instantiate(kPopupOfflineCoinInfo, gameObject());
        if (!popup) return;
        popup->transform().localScale = {1, 1, 1};
        popupOfflineCoinInfo = engine::Ref<engine::GameObject>(popup);
    }
    popup->SetActive(true);
    if (auto* pc = popup->GetComponent<shell::PopupController>()) pc->ShowPopup();
    if (auto* claim = popup->GetComponent<quests::OfflineCoinsClaim>()) claim->SetOfflineCoinData(coinsBonus, minutes);
}

void GamePopupController::ShowPopupQuestEvent() { ShowFiltered(Ensure(popupQuestEvent, kPopupQuestEvent), 1); }

void GamePopupController::ShowPopupBattlePass() { ShowFiltered(Ensure(popupBattlePass, kPopupBattlePass), 1); }

namespace {

ITutorialHomePopup* TutorialOf(engine::GameObject* popup) {
    if (!popup) return nullptr;
    for (auto& c : popup->components())
        if (auto* guide = dynamic_cast<ITutorialHomePopup*>(c.get())) return guide;
    return nullptr;
}

}  // namespace

void GamePopupController::ShowPopupTutorialEquipHero() {
    if (auto* guide = TutorialOf(Ensure(popupTutorialEquipHero, kPopupTutorial))) guide->ShowPopupTutorial();
}

void GamePopupController::ShowPopupTutorialFight() {
    if (auto* guide = TutorialOf(Ensure(popupTutorialEquipHero, kPopupTutorial))) guide->ShowPopupFight();
}

void GamePopupController::ShowPopupTutorialEquipItems() {
    if (auto* guide = TutorialOf(Ensure(popupTutorialEquipHero, kPopupTutorial))) guide->ShowPopupEquipItems();
}

void GamePopupController::ShowPopupCastle() {
    if (auto* guide = TutorialOf(Ensure(popupTutorialEquipHero, kPopupTutorial))) guide->ShowPopupEquipAllies();
}

// Copies the model into a new shared object, so the popup does not depend on how long the caller's
// pointer lives. Null is passed on as null.
void GamePopupController::ShowPopupAlliesReward(const data::CharacterModel* ally, bool show) {
    ShowPopupAlliesReward(ally ? std::make_shared<data::CharacterModel>(*ally) : nullptr, show);
}

void GamePopupController::ShowPopupCraftReward(const data::ItemModel* item, bool show) {
    ShowPopupCraftReward(item ? std::make_shared<data::ItemModel>(*item) : nullptr, show);
}

// Skips ShowFiltered, so curPopup keeps naming the popup beneath; CloseCurrentPopup therefore
// looks for the reward popups by their own fields. Without an IRewardPopup component the ally's
// name is logged instead.
void GamePopupController::ShowPopupAlliesReward(std::shared_ptr<data::CharacterModel> ally, bool) {
    engine::GameObject* popup = Ensure(popupAlliesReward, kPopupAlliesReward);
    auto* reward = popup ? popup->GetComponent<IRewardPopup>() : nullptr;
    if (!reward) {
        if (ally) engine::Log::Info("New ally: " + ally->name);
        return;
    }
    // The reward popup always opens.
    reward->ShowAlliesHero(std::move(ally), true);
}

void GamePopupController::ShowPopupCraftReward(std::shared_ptr<data::ItemModel> item, bool) {
    engine::GameObject* popup = Ensure(popupCraftReward, kPopupCraftReward);
    auto* reward = popup ? popup->GetComponent<IRewardPopup>() : nullptr;
    if (!reward) {
        if (item) engine::Log::Info("Crafted: " + item->name);
        return;
    }
    reward->UpdateData(std::move(item), true);
}

// Shares popupCraftReward with ShowPopupCraftReward, so both work on one object and differ in the
// method they call on it.
void GamePopupController::ShowPopupCrafted(std::shared_ptr<data::ItemModel> item) {
    engine::GameObject* popup = Ensure(popupCraftReward, kPopupCraftReward);
    auto* reward = popup ? popup->GetComponent<IRewardPopup>() : nullptr;
    if (!reward) {
        if (item) engine::Log::Info("Crafted: " + item->name);
        return;
    }
    reward->ShowCrafted(std::move(item));
}

void GamePopupController::SelectItem(const std::shared_ptr<data::ItemModel>& item,
                                     const std::shared_ptr<data::ItemModel>& worn) {
    if (isOpen || !item) return;
    engine::GameObject* popup = Ensure(popupItemDetail, templates::kPopupItemDetail);
    // Looked up before ShowFiltered, so a popup that cannot show the item is not opened and starts
    // no guard.
    auto* items = popup ? popup->GetComponent<IItemPopup>() : nullptr;
    if (!items) return;
    ShowFiltered(popup);
    // An item with equip 1 is shown alone even when `worn` is given. Otherwise a weapon, armor or
    // artifact is compared with `worn`: a spare weapon with another one worn takes the comparison,
    // while a material, or a weapon for an empty slot, takes the plain detail.
    if (item->equip == 1) {
        items->showItemEquipDetail(item);
        return;
    }
    if (worn && (item->itemType == data::ItemType::Weapon || item->itemType == data::ItemType::Armor ||
                 item->itemType == data::ItemType::Artifact)) {
        items->showItemDetailWithCurEquip(item, worn);
        return;
    }
    items->showItemDetail(item);
}

engine::GameObject* GamePopupController::ShowPopupEvolutionHero(const std::shared_ptr<data::CharacterModel>& hero) {
    if (isOpen || !hero) return nullptr;
    engine::GameObject* popup = Ensure(popupEvolutionHero, templates::kPopupEvolutionHero);
    if (!popup) return nullptr;
    popup->transform().localPosition = {0, 0, 0};
    ShowFiltered(popup);
    return popup;
}

bool GamePopupController::ShowPopupLootBoxInfo(const std::shared_ptr<data::TreaSureModel>& lootBox, int numbOpen,
                                               bool istutorial) {
    if (isOpen) return false;
    engine::GameObject* popup = Ensure(popupLootBoxInfo, store::templates::kPopupLootBoxInfo);
    if (!popup) return false;
    ShowFiltered(popup);
    // The loot-box calls share one popup object and return true once it is opened, even if it has
    // no PopupLootBoxInfo to take the data.
    if (auto* ui = popup->GetComponent<store::PopupLootBoxInfo>()) ui->SetLootBoxData(lootBox, numbOpen, istutorial);
    return true;
}

bool GamePopupController::ShowPopupLootBoxFreeInfo(const std::shared_ptr<data::TreaSureModel>& lootBox,
                                                   store::LootBoxItemUI* cell) {
    if (isOpen) return false;
    engine::GameObject* popup = Ensure(popupLootBoxInfo, store::templates::kPopupLootBoxInfo);
    if (!popup) return false;
    ShowFiltered(popup);
    if (auto* ui = popup->GetComponent<store::PopupLootBoxInfo>()) ui->SetLootBoxFreeData(lootBox, cell);
    return true;
}

void GamePopupController::ShowPopupListReward(const std::vector<data::BonusItems>& dataList) {
    engine::GameObject* popup = Ensure(popupListReward, kPopupListReward);
    if (!popup) return;
    ShowFiltered(popup, 1);
    // The filling is a service hook that may be unset; the popup then opens without its list being
    // filled.
    if (auto& fill = HomeServices::Get().showListReward) fill(popup, dataList);
}

// curPopup is not cleared, so afterwards it may name an inactive popup; CloseCurrentPopup tests
// activeInHierarchy for this. The filter is hidden even when curPopup is empty.
void GamePopupController::ClosePopup() {
    if (isOpen) return;
    if (engine::GameObject* popup = curPopup.get()) {
        if (auto* pc = popup->GetComponent<shell::PopupController>())
            pc->ClosePopup();
        else
            popup->SetActive(false);
    }
    StartCoroutine(HideFilterRoutine());
}

engine::Routine GamePopupController::HideFilterRoutine() {
    co_await engine::EndOfFrame();
    if (engine::GameObject* f = blackFilter.get()) {
        f->SetActive(false);
        if (auto* img = f->GetComponent<engine::ui::Image>()) img->raycastTarget = true;
    }
}

bool GamePopupController::CloseCurrentPopup() {
    // A reward popup lies over everything else of the hub (it may open over
    // another popup): the back key takes it first, the later sibling first.
    shell::PopupController* reward = nullptr;
    // Popups that are inactive or already closing are passed over. With the craft reward at
    // sibling index 4 and the ally reward at 6, this press closes the ally reward and the next one
    // the craft reward.
    for (engine::GameObject* g : {popupCraftReward.get(), popupAlliesReward.get()}) {
        auto* pc = g && g->activeInHierarchy() ? g->GetComponent<shell::PopupController>() : nullptr;
        if (pc && !pc->isClosing() && (!reward || g->GetSiblingIndex() > reward->gameObject()->GetSiblingIndex()))
            reward = pc;
    }
    if (reward) {
        reward->ClosePopup();
        return true;
    }
    // A popup already closing is passed over, so the press goes on to the screens. During the
    // guard ClosePopup does nothing, yet true is returned: the press is used up and closes no
    // screen.
    engine::GameObject* popup = curPopup.get();
    if (popup && popup->activeInHierarchy()) {
        if (auto* pc = popup->GetComponent<shell::PopupController>(); !pc || !pc->isClosing()) {
            ClosePopup();
            return true;
        }
    }
    return ScreenStack::CloseTop(screenArea.get());
}

// Hides the filter at once, without the wait of HideFilterRoutine, and leaves curPopup and the
// guard as they are.
void GamePopupController::HideBlackFilter() {
    engine::Log::Debug("HideBlackFilter");
    if (engine::GameObject* f = blackFilter.get(); f && f->activeSelf()) f->SetActive(false);
}

}  // namespace quorvel::home
