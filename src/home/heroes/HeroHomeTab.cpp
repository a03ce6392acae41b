/*
 * Sends item requests to the side of the heroes tab that is open, and equips the best owned items
 * on request. curTab picks the target: ChangeHeroTab sets it, ShowSide turns it into the visible
 * root, and the item methods read it at each call. Auto-equip runs from AutoEquipItem through
 * AutoEquipe into three delayed routines, one for each item type. While isAutoEquip is set,
 * further requests are ignored.
 */
#include "home/heroes/HeroHomeTab.h"

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "home/items/ItemEquipController.h"
#include "home/items/ItemOperations.h"
#include "home/popups/GamePopupController.h"
#include "shell/ApplicationHelper.h"
#include "shell/GameSession.h"
#include "shell/Lang.h"

namespace quorvel::home {

// Withdraws both registrations made in Start, the concrete tab and its interface.
void HeroHomeTab::OnDestroy() {
    engine::SceneInstance<HeroHomeTab>::Withdraw(this);
    engine::SceneInstance<IHeroesTabScreen>::Withdraw(this);
}

void HeroHomeTab::OnEnable() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // The allies button can be pressed only with at least one ally in the roster; this is checked
    // again at each enable.
    const bool allies = dm && dm->playerData && !dm->playerData->listSupportCharacter.listCharacters.empty();
    if (auto* t = btnAlliesDetail.get()) t->interactable = allies;
    shell::Lang* lang = shell::Lang::GetInstance();
    if (auto* t = langHEROES.get()) t->text = lang->getString("HEROES");
    if (auto* t = langALLIES.get()) t->text = lang->getString("ALLIES");
    // curTab keeps its value while the tab is disabled, so the roots are set from it again.
    ShowSide();
}

void HeroHomeTab::ShowSide() {
    const bool allies = curTab == HeroTabType::AlliesHero;
    if (auto* g = heroSide.get()) g->SetActive(!allies);
    if (auto* g = allySide.get()) g->SetActive(allies);
}

void HeroHomeTab::ChangeHeroTab(int heroTab) {
    const HeroTabType next = heroTab == 1 ? HeroTabType::AlliesHero : HeroTabType::MainHero;
    // Choosing the tab that is already open stops here, so no analytics event is posted for it.
    if (next == curTab) return;
    curTab = next;
    shell::ApplicationHelper::PostAnalyticsEvent(heroTab == 1 ? "allies_tab" : "hero_tab");
    ShowSide();
}

// Can return null on either side, so callers have to check the result.
HeroUIController* HeroHomeTab::GetCurrentHero() const {
    if (curTab == HeroTabType::AlliesHero) {
        auto* allies = alliesDetailControl.get();
        return allies ? allies->AllyPanel() : nullptr;
    }
    return heroesController.get();
}

IHeroPanel* HeroHomeTab::EquipPanel() const { return GetCurrentHero(); }

void HeroHomeTab::SelectItem(const std::shared_ptr<data::ItemModel>& item) {
    if (curTab == HeroTabType::AlliesHero) {
        if (auto* allies = alliesDetailControl.get()) allies->SelectItem(item);
        return;
    }
    // The popup gets the item together with the one worn in the same slot, which is null when that
    // slot is empty.
    if (auto* popups = GamePopupController::GetInstance())
        popups->SelectItem(item, HeroUIController::WornBeside(heroesController.get(), item));
}

void HeroHomeTab::EquipItem(const std::shared_ptr<data::ItemModel>& item) {
    if (curTab == HeroTabType::AlliesHero) {
        if (auto* allies = alliesDetailControl.get()) allies->EquipItem(item);
        return;
    }
    if (auto* list = heroesList.get()) list->EquipItem(item);
}

void HeroHomeTab::UnEquipItem(const std::shared_ptr<data::ItemModel>& item) {
    if (curTab == HeroTabType::AlliesHero) {
        if (auto* allies = alliesDetailControl.get()) allies->UnEquipItem(item);
        return;
    }
    if (auto* list = heroesList.get()) list->UnEquipItem(item);
}

void HeroHomeTab::AutoEquipItem() {
    if (isAutoEquip) return;
    isAutoEquip = true;
    // An inactive tab puts the start off by one second.
    if (gameObject()->activeInHierarchy())
        AutoEquipe();
    else
        Invoke([this] { AutoEquipe(); }, 1.0f);
}

void HeroHomeTab::AutoEquipe() {
    engine::Ref<HeroUIController> panel(GetCurrentHero());
    StartCoroutine(AutoEquipHeroItem(panel, data::ItemType::Weapon, 0.1f));
    StartCoroutine(AutoEquipHeroItem(panel, data::ItemType::Armor, 0.3f));
    StartCoroutine(AutoEquipHeroItem(panel, data::ItemType::Artifact, 0.5f));
}

engine::Routine HeroHomeTab::AutoEquipHeroItem(engine::Ref<HeroUIController> panelRef, data::ItemType type,
                                               float delay) {
    if (!panelRef) co_return;
    co_await engine::WaitSeconds(delay);
    // The panel is resolved after the wait because it may have been destroyed in the meantime.
    HeroUIController* panel = panelRef.get();
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    if (panel && panel->curHero && dm && dm->playerData) {
        data::PlayerData& roster = *dm->playerData;
        const auto& owned = type == data::ItemType::Weapon  ? roster.listItemWeapontModel.listItemModel
                            : type == data::ItemType::Armor ? roster.listItemArmorModel.listItemModel
                                                            : roster.listItemArtifactModel.listItemModel;
        ItemEquipController* slot = panel->SlotOf(type);
        // The worn item is passed along as the one to beat, null for an empty slot. Without a
        // result the slot stays as it is.
        const data::ItemModel* current = slot ? slot->itemEquip.get() : nullptr;
        if (auto best = ItemOperations::BestFor(*panel->curHero, owned, current)) Equip(best);
    }
    // The weapon routine ends first, at about 0.1 + 0.5 = 0.6 seconds. The artifact routine equips
    // at 0.5, so the flag is cleared only after all three had their turn.
    co_await engine::WaitSeconds(0.5f);
    isAutoEquip = false;
}

void HeroHomeTab::Equip(const std::shared_ptr<data::ItemModel>& item) {
    if (curTab == HeroTabType::AlliesHero) {
        if (auto* allies = alliesDetailControl.get()) allies->EquipItem(item);
    } else if (auto* list = heroesList.get()) {
        list->EquipItem(item);
    }
}

}  // namespace quorvel::home
