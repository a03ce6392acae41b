/*
 * Fills a hero panel from one character and passes its buttons on to the popups, the upgrade panel
 * and the hero list. SetHeroData is the full path for a new hero, and ReloadData the shorter one
 * that refreshes the hero already shown. Both call FillSlots before UpdateHeroInfo, because the
 * first rebuilds _heroData and the second reads the stats from it. Equipping ends in ReloadData,
 * and enabling the panel schedules one after a delay.
 */
#include "home/heroes/HeroUIController.h"
#include "home/HomeWidgets.h"

#include <algorithm>
#include <cmath>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "home/HomeEffects.h"
#include "home/HomeNames.h"
#include "home/HomeServices.h"
#include "home/heroes/EvolutionHeroUI.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/heroes/HeroPackUI.h"
#include "home/heroes/HeroUpgrades.h"
#include "home/heroes/ListHeroesController.h"
#include "home/heroes/ListSkillUIController.h"
#include "home/heroes/UpgradeHeroController.h"
#include "home/items/ItemEquipController.h"
#include "home/items/ItemLook.h"
#include "home/lineup/CombatPower.h"
#include "home/popups/GamePopupController.h"
#include "shell/GameSession.h"
#include "shell/Lang.h"
#include "shell/TextFormatter.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

using widgets::SetText;
using widgets::Show;
using widgets::Tr;

namespace {

void BoxText(const engine::Ref<engine::GameObject>& box, const std::string& text) {
    if (auto* g = box.get())
        if (auto* t = g->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

using BonusType = data::BonusItems::BonusItemType;

}  // namespace

// Hero 3 has pack 34 and hero 4 has pack 36; any other id falls to 37.
int HeroUIController::PackOf(int charID) { return charID == 3 ? 34 : charID == 4 ? 36 : 37; }

int64_t HeroUIController::CombatPowerOf(data::HeroData& hero) { return CombatPower::Of(hero); }

// Null for a type without a slot and for a slot that is not linked, so callers check the result.
ItemEquipController* HeroUIController::SlotOf(data::ItemType type) const {
    switch (type) {
        case data::ItemType::Weapon: return _itemEquipWeapon.get();
        case data::ItemType::Armor: return _itemEquipArmor.get();
        case data::ItemType::Artifact: return _itemEquipArtifact.get();
        default: return nullptr;
    }
}

// Null when the panel, the item or the slot is missing, and also when the slot is empty.
std::shared_ptr<data::ItemModel> HeroUIController::WornBeside(const HeroUIController* panel,
                                                              const std::shared_ptr<data::ItemModel>& item) {
    ItemEquipController* slot = panel && item ? panel->SlotOf(item->itemType) : nullptr;
    return slot ? slot->itemEquip : nullptr;
}

// Allies give false here, so callers that treat them as owned test isSupport themselves.
bool HeroUIController::ShowsOwnedHero() const {
    return curHero && !curHero->isSupport && data::PlayerManager::GetInstance()->GetMainHeroWithID(curHero->charID);
}

// Hero 3 has a figure of its own where one is linked; otherwise the shared figure serves it too.
HeroOutGameUI* HeroUIController::Figure() const {
    if (curHero && curHero->charID == 3 && _hero3UI) return _hero3UI.get();
    return _heroUI.get();
}

void HeroUIController::ShowGroups(bool owned) {
    Show(listBtnUpgrade, owned);
    Show(listBtnBuy, !owned);
}

void HeroUIController::FillSlots() {
    // All slots are emptied first, since the loop at the end fills only those that have an item.
    // Without this an earlier item would stay in a slot the hero leaves empty.
    for (auto* slot : {_itemEquipWeapon.get(), _itemEquipArmor.get(), _itemEquipArtifact.get()})
        if (slot) slot->EquipItem2(nullptr, curHero);
    if (!curHero) return;
    const bool owned = ShowsOwnedHero();
    // A hero without a row has no items of its own.
    _heroData->listItems.clear();
    if (curHero->isSupport)
        _heroData->SetAlliesHeroModel(curHero);
    else
        _heroData->SetHeroModel(curHero);
    if (owned || curHero->isSupport) {
        // Pack 0 leaves the pack without an id, so nothing can be bought for an owned hero or an
        // ally.
        if (auto* pack = heroPack.get()) pack->SetHeroPack(0);
    } else {
        const int packID = PackOf(curHero->charID);
        if (auto* pack = heroPack.get()) pack->SetHeroPack(packID);
        auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
        // A main hero not yet owned shows the items its pack would bring. Rewards that are not a
        // weapon, an armor or an artifact are passed over.
        for (const data::BonusItems& entry : HeroPackUI::Rewards(packID)) {
            if (entry.bonusItemTypes != BonusType::ItemWeapon && entry.bonusItemTypes != BonusType::ItemArmor &&
                entry.bonusItemTypes != BonusType::ItemArtifact)
                continue;
            auto def = dm ? dm->GetItemWithId(entry.itemID) : nullptr;
            if (!def) continue;
            // The preview is a copy, so its test flag and the level from the pack do not end up on
            // the item definition.
            auto preview = std::make_shared<data::ItemModel>();
            preview->CopyFromOther(*def);
            preview->isTest = true;
            preview->level = entry.levelBonus;
            _heroData->listItems.push_back(preview);
        }
    }
    for (const auto& item : _heroData->listItems) {
        if (!item) continue;
        if (ItemEquipController* slot = SlotOf(item->itemType)) slot->EquipItem2(item, curHero);
        // The weapon is only handed to the figure here, with the drawing left to its next update.
        if (item->itemType == data::ItemType::Weapon)
            if (HeroOutGameUI* fig = Figure()) fig->UpdateAnimationWithItem(item, false);
    }
}

void HeroUIController::ShowStars() {
    const int stars = curHero ? curHero->evolutionLevel : 0;
    // Evolution 2 lights the stars at index 0 and 1; without a hero all are dark.
    for (size_t i = 0; i < _evolutionStars.size(); ++i)
        if (auto* s = _evolutionStars[i].get()) s->SetActive(static_cast<int>(i) < stars);
}

// Needs curHero to be set. When both figures are linked, one is switched on and the other off, so
// they never show together.
void HeroUIController::ShowFigure() {
    HeroOutGameUI* hero3 = _hero3UI.get();
    HeroOutGameUI* main = _heroUI.get();
    if (curHero->charID == 3 && hero3) {
        hero3->gameObject()->SetActive(true);
        if (main) main->gameObject()->SetActive(false);
        hero3->setHeroData(curHero);
    } else if (curHero->charID == 3) {
        // Without a separate figure for hero 3, the shared one takes its data.
        if (main) main->setHeroData(curHero);
    } else {
        if (main) {
            main->gameObject()->SetActive(true);
            main->setHeroData(curHero);
        }
        if (hero3) hero3->gameObject()->SetActive(false);
    }
}

void HeroUIController::ShowLevelOrEvolution(bool setPanel) {
    const data::EvolutionLevel* row = curHero ? curHero->CurrentEvolution() : nullptr;
    // A hero without a current row leaves the buttons as they were.
    if (!row) return;
    // With a maxLevel of 10, a hero at level 9 can still level up; at level 10 the evolution takes
    // over.
    if (curHero->level < row->maxLevel) {
        Show(btnLevelUp, true);
        SetText(lblUpgradeTitle, Tr("upgrade"));
        Show(btnEvolution, false);
        Show(goldEvolution, false);
        Show(gemEvolution, false);
        // Only SetHeroData passes true. A refresh through ReloadData leaves the upgrade panel open
        // or closed as it is.
        if (setPanel)
            if (auto* panel = upgradeHeroController.get()) panel->gameObject()->SetActive(true);
        return;
    }
    // At the level cap the button stays for an ally, and for a main hero only where a title label
    // can say that the maximum is reached.
    Show(btnLevelUp, curHero->isSupport || lblUpgradeTitle);
    SetText(lblUpgradeTitle, Tr("max_level"));
    const bool more = curHero->evolutionLevel < static_cast<int>(curHero->evolutionList.size());
    Show(btnEvolution, more);
    // evolutionLevel counts from 1, so it is also the index of the next row; the check on more
    // keeps it inside the list.
    const data::EvolutionLevel* next =
        more ? &curHero->evolutionList[static_cast<size_t>(curHero->evolutionLevel)] : nullptr;
    Show(goldEvolution, next && next->goldEvolution > 0);
    Show(gemEvolution, next && next->gemEvolution > 0);
    if (next) {
        BoxText(goldEvolution, shell::VqHelper::FormatGameMoney(next->goldEvolution));
        BoxText(gemEvolution, shell::VqHelper::FormatGameMoney(next->gemEvolution));
    }
    if (setPanel)
        if (auto* panel = upgradeHeroController.get()) panel->gameObject()->SetActive(false);
}

void HeroUIController::SetHeroData(std::shared_ptr<data::CharacterModel> hero) {
    if (!hero) return;
    // Tests the incoming hero, because ShowsOwnedHero would still look at the previous one.
    const bool owned = !hero->isSupport && data::PlayerManager::GetInstance()->GetMainHeroWithID(hero->charID);
    // The same owned hero is only refreshed. An ally or a hero not owned takes the full path even
    // when set again.
    if (owned && hero == curHero) {
        ReloadData();
        return;
    }
    // Has to come before the move below, which empties the hero pointer.
    ShowGroups(owned || hero->isSupport);
    curHero = std::move(hero);
    for (auto* slot : {_itemEquipWeapon.get(), _itemEquipArmor.get(), _itemEquipArtifact.get()})
        if (slot) slot->EquipItem2(nullptr, curHero);
    if (auto* b = btnEquip.get()) b->interactable = !curHero->equip;
    if (auto* skills = listSkillUI.get()) skills->SetListSkillData(curHero);
    ShowStars();
    // Fills _heroData, from which UpdateHeroInfo takes its numbers, so it has to stay ahead of
    // that call.
    FillSlots();
    ShowFigure();
    UpdateHeroInfo();
    ShowLevelOrEvolution(true);
    if (auto* panel = upgradeHeroController.get()) panel->SetHeroData(curHero, this);
    UpdateButtonUseState();
}

void HeroUIController::ReloadData() {
    if (!curHero) return;
    FillSlots();
    if (HeroOutGameUI* fig = Figure()) fig->setHeroData(curHero);
    UpdateHeroInfo();
    // Ownership is looked up again here, so a hero bought since the last refresh changes from the
    // buy group to the upgrade group.
    ShowGroups(ShowsOwnedHero() || curHero->isSupport);
    ShowLevelOrEvolution(false);
    if (auto* panel = upgradeHeroController.get()) panel->SetHeroData(curHero, this);
    if (auto* b = btnEquip.get()) b->interactable = !curHero->equip;
    ShowStars();
}

void HeroUIController::UpdateHeroInfo() {
    if (!curHero) return;
    data::HeroData& d = *_heroData;
    // These totals come from _heroData, not from the character, and so depend on the last
    // FillSlots.
    const float damage = d.GetHeroDamage(), rate = d.GetHeroAtkRate(), critRate = d.GetHeroCritRate(),
                crit = d.GetHeroCrit(), armor = d.GetHeroArmor(), blood = d.GetHeroBlood();
    SetText(_txtHeroName, curHero->name);
    SetText(_txtHeroName2, curHero->name);
    if (auto* badge = _imgClassBagde.get()) {
        ItemLook::SetSprite(badge, ItemLook::ClassBadge(curHero->characterTypes));
        // A class without a name has its badge hidden.
        badge->gameObject()->SetActive(!ItemLook::ClassName(curHero->characterTypes).empty());
    }
    // Uses the six stats read above, so the power agrees with the labels. The cast drops the
    // fraction: 1234.9 becomes 1234.
    const int64_t cp = static_cast<int64_t>(CombatPower::Formula(damage, rate, critRate, crit, armor, blood));
    SetText(_txtCP, "CP " + shell::VqHelper::FormatNumber(static_cast<double>(cp)));
    SetText(lblHeroDes, curHero->description);
    SetText(lblDamage, shell::VqHelper::FormatGameMoney(damage));
    // A rate of 1.5 is shown as 150, while the crit rate below is not scaled and only gets a
    // percent sign.
    SetText(lblAttachSpeed, shell::VqHelper::FormatGameMoney(rate * 100));
    SetText(lblCrit, shell::VqHelper::FormatGameMoney(critRate) + "%");
    SetText(lblAmor, shell::VqHelper::FormatGameMoney(armor));
    SetText(lblBlood, shell::VqHelper::FormatGameMoney(blood));
    SetText(_txtLevel, "Level " + std::to_string(curHero->level));
    SetText(_txtLevel2, std::to_string(curHero->level));
}

void HeroUIController::EquipItem(const std::shared_ptr<data::ItemModel>& newItem,
                                 const std::shared_ptr<data::ItemModel>& oldItem) {
    HeroOutGameUI* fig = Figure();
    // The new item joins the list before the old one leaves. In a weapon swap the check below
    // therefore still finds a weapon, and the figure is not put back to its own art.
    if (newItem) {
        _heroData->listItems.push_back(newItem);
        if (newItem->itemType == data::ItemType::Weapon && fig) fig->UpdateAnimationWithItem(newItem, true);
    }
    if (oldItem) {
        auto& list = _heroData->listItems;
        // Removes by pointer, so another object for the same item would stay in the list.
        list.erase(std::remove(list.begin(), list.end(), oldItem), list.end());
        const bool weaponLeft = std::any_of(list.begin(), list.end(),
                                            [](const auto& i) { return i && i->itemType == data::ItemType::Weapon; });
        if (!weaponLeft && oldItem->itemType == data::ItemType::Weapon) {
            if (curHero && curHero->charID == 3 && _hero3UI) {
                _hero3UI->gameObject()->SetActive(true);
                _hero3UI->UpdateToDefaultWeapon();
            } else {
                if (auto* h3 = _hero3UI.get()) h3->gameObject()->SetActive(false);
                if (auto* h = _heroUI.get()) h->UpdateToDefaultWeapon();
            }
        }
    }
    // FillSlots clears the item list and builds it again from curHero, so the edits above serve
    // only to choose the figure's weapon.
    ReloadData();
}

void HeroUIController::UpdateButtonUseState() {
    engine::ui::Text* label = btnUsed.get();
    if (!label) return;
    // The button is the parent of its label; it is looked up once and then kept.
    if (!_btnUseState)
        if (engine::GameObject* p = label->gameObject()->parent())
            _btnUseState = engine::Ref<engine::ui::Button>(p->GetComponent<engine::ui::Button>());
    // Allies stand in castle slots: they have no use button.
    if (engine::GameObject* button = _btnUseState ? _btnUseState->gameObject() : nullptr)
        button->SetActive(!curHero || !curHero->isSupport);
    const data::PlayerDataModel* profile = Profile();
    // Without a hero or a profile the label reads Use and the button can be pressed.
    const bool using_ = curHero && profile && curHero->charID == profile->mainHero;
    label->text = using_ ? "Using" : "Use";
    if (auto* b = _btnUseState.get()) b->interactable = !using_;
}

void HeroUIController::ReloadListSkill() {
    if (auto* skills = listSkillUI.get(); skills && curHero) skills->SetListSkillData(curHero);
}

void HeroUIController::EvolutionSuccess() { HomeEffects::Evolution(evolutionParticle.get()); }

void HeroUIController::UsedHeroAction() {
    // Any result other than Done leaves the hero list as it is.
    if (!curHero || HeroUpgrades::UseHero(*curHero) != Purchase::Done) return;
    if (auto* list = ListHeroesController::GetInstance()) list->UpdateHeroUIStates();
}

void HeroUIController::EvolutionHero() {
    if (!curHero) return;
    // An ally evolves by giving up other allies of its kind: its screen.
    if (curHero->isSupport) {
        // Does nothing when no callback is set; an ally never reaches the popup below.
        if (openAllyEvolution) openAllyEvolution();
        return;
    }
    auto* popups = GamePopupController::GetInstance();
    // The popup is opened first and then given this panel, which it refreshes after a completed
    // evolution.
    if (engine::GameObject* popup = popups ? popups->ShowPopupEvolutionHero(curHero) : nullptr)
        if (auto* evo = popup->GetComponent<EvolutionHeroUI>()) evo->SetHeroData(curHero, this);
}

void HeroUIController::HeroInfoAction() {
    if (!curHero) return;
    engine::GameObject* popup = HomeServices::Get().showPopupAlliesDetail();
    if (auto* info = popup ? popup->GetComponent<IHeroInfoPopup>() : nullptr) info->SetAlliesData(curHero);
}

// The upgrade panel does the purchase, for the hero it was last given by SetHeroData or
// ReloadData.
void HeroUIController::LevelUpAction() {
    if (auto* panel = upgradeHeroController.get()) panel->UpgradeHero();
}

void HeroUIController::OnEnable() {
    SetText(langEquip, Tr("equip"));
    SetText(langLevelUp, Tr("level_up"));
    SetText(langUpgradeMax, Tr("upgrade_max"));
    SetText(langEquipment, Tr("equipments"));
    SetText(langSkills, Tr("skills"));
    SetText(langEvolution, Tr("evolution"));
    // One reload is enough, so an enable while another is pending starts no second routine.
    if (isReloadData) return;
    isReloadData = true;
    StartCoroutine(UpgradeDataOnEnable());
}

void HeroUIController::OnDisable() {
    // The pending reload dies with the disable; the next enable asks again.
    isReloadData = false;
}

engine::Routine HeroUIController::UpgradeDataOnEnable() {
    co_await engine::WaitSeconds(kReloadDelay);
    // Cleared before the work, so a later enable can schedule a new reload.
    isReloadData = false;
    for (auto* slot : {_itemEquipWeapon.get(), _itemEquipArmor.get(), _itemEquipArtifact.get()})
        if (slot) slot->ResetItem(curHero);
    UpdateButtonUseState();
    // The buttons and slots are reset in any case, but the full reload needs a hero and a panel
    // that is active after the wait.
    if (curHero && gameObject()->activeInHierarchy()) {
        ReloadData();
        ReloadListSkill();
    }
}

}  // namespace quorvel::home
