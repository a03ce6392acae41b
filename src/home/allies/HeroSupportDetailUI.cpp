/*
 * Fills the ally detail panel from one character model and sells single levels. SetHeroData does
 * all the drawing: UpgradeHero calls it again after a purchase, and the popup calls it with a copy
 * set to the chosen star. The readOnly flag has to be set before that call, because it decides
 * whether the level-up block appears and is passed on to the skill card.
 */
#include "home/allies/HeroSupportDetailUI.h"
#include "home/HomeWidgets.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "home/HomeEffects.h"
#include "home/HomeServices.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/heroes/HeroPrices.h"
#include "home/heroes/HeroUpgrades.h"
#include "home/heroes/SkillUIController.h"
#include "home/items/ItemEquipController.h"
#include "home/lineup/CastleSlotUI.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

using widgets::SetText;
using widgets::Show;

namespace {

std::string Tr(const std::string& key) { return shell::Lang::GetInstance()->getString(key); }

std::string Plain(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

// A null hero clears curHero and returns early, leaving the earlier ally's texts on the panel. A
// positive evolutionLevel changes only the stars and the stat row; the level cap and the price
// come from the model's CurrentEvolution().
void HeroSupportDetailUI::SetHeroData(std::shared_ptr<data::CharacterModel> hero, int evolutionLevel) {
    SetText(langEquip, Tr("equip"));
    curHero = std::move(hero);
    if (!curHero) return;
    data::CharacterModel& h = *curHero;
    SetText(lblDes, h.description);
    if (h.isSupport) SetText(lblDes, Tr("allies_" + std::to_string(h.charID) + "_des"));
    const int e = evolutionLevel > 0 ? evolutionLevel : h.evolutionLevel;
    shownEvolution_ = e;
    for (size_t i = 0; i < _evolutionStars.size(); ++i)
        if (auto* s = _evolutionStars[i].get()) s->SetActive(static_cast<int>(i) < e);
    const int level = h.level;
    if (!h.evolutionList.empty()) {
        // This writes to the caller's model, not just to the panel.
        if (h.evolutionLevel <= 0) h.evolutionLevel = 1;
        SetText(lblHeroName, h.isSupport ? Tr("allies_" + std::to_string(h.charID) + "_name") : h.name);
        // Evolutions count from 1 and rows from 0, so evolution 3 reads row 2. The clamp keeps an
        // evolution past the table on its last row, and the non-empty test above keeps its bounds
        // in order.
        const size_t at = static_cast<size_t>(std::clamp(e, 1, static_cast<int>(h.evolutionList.size())) - 1);
        const data::EvolutionLevel& row = h.evolutionList[at];
        // Stands in when a row has no growth figures, so the sums below need no null test.
        const data::LevelUpCharacter none;
        const data::LevelUpCharacter& g = row._levelUpModel ? *row._levelUpModel : none;
        // Level 1 shows the bare row. With damage 100 and growth 10, level 5 has 4 steps and shows
        // 140.
        const float steps = static_cast<float>(level - 1);
        SetText(lblDamage, shell::VqHelper::FormatGameMoney(row.damage + g.damage * steps));
        SetText(lblAttachSpeed, shell::VqHelper::FormatGameMoney((row.atkRate + g.atkRate * steps) * 100));
        SetText(lblCrit, shell::VqHelper::FormatGameMoney(row.crit + g.crit * steps));
        SetText(lblBlood, shell::VqHelper::FormatGameMoney(row.blood + g.blood * steps));
    } else {
        SetText(lblHeroName, h.name);
        SetText(lblDamage, shell::VqHelper::FormatGameMoney(h.damage));
        SetText(lblAttachSpeed, shell::VqHelper::FormatGameMoney(h.atkRate * 100));
        SetText(lblCrit, shell::VqHelper::FormatGameMoney(h.crit));
        Show(lvUpObj, false);
    }
    SetText(lvlLevel, std::to_string(level));
    if (const data::EvolutionLevel* r = h.CurrentEvolution()) {
        // The row's gem figure is multiplied by the level: 5 gems at level 4 shows 20.
        SetText(lblUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(r->gemLvUp) * level));
        if (level >= r->maxLevel) {
            Show(lvUpObj, false);
            SetText(lblUpgrade, "MAx");
        } else {
            // Only an owned instance levels up here.
            Show(lvUpObj, !readOnly && HeroUpgrades::IsOwned(h));
            if (const auto& g = r->_levelUpModel) {
                SetText(lblLvUpDamage, "+" + Plain(g->damage));
                SetText(lblLvUpRate, "+" + Plain(g->atkRate * 100));
                SetText(lblLvUpCrit, "+" + Plain(g->crit));
                SetText(lblLvUpBlood, "+" + Plain(g->blood));
            }
        }
        const Price price = HeroPrices::OneLevel(level, *r, true);
        // The sign of gemLvUp picks the currency, so exactly one of these two blocks can apply. A
        // panel with no gemUpgrade object skips the coin block as well.
        if (gemUpgrade && r->gemLvUp <= 0) {
            Show(gemUpgrade, false);
            Show(coinUpgrade, true);
            SetText(lblCoinUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.coins)));
        }
        if (r->gemLvUp > 0) {
            Show(gemUpgrade, true);
            Show(coinUpgrade, false);
            SetText(lblGemUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.gems)));
        }
    }
    if (auto* skill = allieSkillUI.get()) {
        // The card shows an ally's own skill.
        skill->gameObject()->SetActive(h.isSupport);
        // Set ahead of SetSkillDetail so that the card already has the flag when it is filled.
        skill->readOnly = readOnly;
        if (h.isSupport) skill->SetSkillDetail(curHero);
    }
    if (auto* fig = _heroUI.get()) fig->setHeroData(curHero);
    if (auto* b = btnEquip.get()) {
        b->gameObject()->SetActive(true);
        SetText(langEquip, Tr(h.equip ? "un_equip" : "equip"));
    }
    if (_itemEquipWeapon) {
        // The panel is reused between allies, so the old item list is dropped first. The slots are
        // then emptied before the new items go in; otherwise a slot the new ally has nothing for
        // would keep showing the previous ally's item.
        _heroData->listItems.clear();
        _heroData->SetHeroModel(curHero);
        for (auto* slot : {_itemEquipWeapon.get(), _itemEquipArmor.get(), _itemEquipArtifact.get()})
            if (slot) slot->EquipItem2(nullptr, curHero);
        for (const auto& item : _heroData->listItems) {
            if (!item) continue;
            // Whatever is neither weapon nor armor lands in the artifact slot.
            ItemEquipController* slot = item->itemType == data::ItemType::Weapon  ? _itemEquipWeapon.get()
                                        : item->itemType == data::ItemType::Armor ? _itemEquipArmor.get()
                                                                                  : _itemEquipArtifact.get();
            if (slot) slot->EquipItem2(item, curHero);
            if (item->itemType == data::ItemType::Weapon)
                if (auto* fig = _heroUI.get()) fig->UpdateAnimationWithItem(item, false);
        }
    }
}

// HeroUpgrades::LevelUp decides whether the level is bought. Missing coins or gems raise an alert,
// and other refusals end silently with the panel unchanged.
void HeroSupportDetailUI::UpgradeHero() {
    if (readOnly || !curHero || curHero->evolutionList.empty()) return;
    auto& services = HomeServices::Get();
    switch (HeroUpgrades::LevelUp(*curHero)) {
        case Purchase::Done: break;
        case Purchase::NoCoins: services.showAlertNoCoins(); return;
        case Purchase::NoGems: services.showAlertNoGem(); return;
        default: return;
    }
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    // Passing 0 redraws at the ally's own evolution, even if the panel was showing another one.
    SetHeroData(curHero, 0);
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::LevelUpItem);
    HomeEffects::LevelUp(upgradeParticle.get());
    if (auto* engine = engine::Engine::Current())
        if (auto* lineup = engine->FindObjectOfType<CastleSlotUI>()) lineup->ReloadCP();
}

// Works on a copy so that browsing the stars never alters the real ally's evolution. The copy
// carries the chosen evolution itself, which is why SetHeroData gets 0.
void PopupAlliesDetailControl::ShowCopy(int evolution) {
    if (!curAllies) return;
    auto copy = std::make_shared<data::CharacterModel>();
    copy->CopyDataFromOtherChar(*curAllies);
    copy->evolutionLevel = evolution;
    // The popup only looks: its copy is no owned instance.
    copy->index = -1;
    if (auto* panel = heroSupportDetailUI.get()) {
        panel->readOnly = true;
        panel->SetHeroData(copy, 0);
    }
}

// The popup opens on star 1, whatever evolution the ally has. The toggles are set without
// notifying, so they don't trigger OnSelectAlliesStar and draw the panel again.
void PopupAlliesDetailControl::SetAlliesData(std::shared_ptr<data::CharacterModel> ally) {
    curAllies = std::move(ally);
    curEvolution = 1;
    ShowCopy(1);
    for (size_t i = 0; i < _twAlliesEvolution.size(); ++i)
        if (auto* t = _twAlliesEvolution[i].get()) t->SetIsOnWithoutNotify(i == 0);
}

void PopupAlliesDetailControl::OnSelectAlliesStar(int star) {
    curEvolution = star;
    ShowCopy(star);
}

// False means there was no popup object or it lacked this component; in the second case the popup
// may already have been requested.
bool PopupAlliesDetailControl::Open(std::shared_ptr<data::CharacterModel> hero) {
    engine::GameObject* popup = HomeServices::Get().showPopupAlliesDetail();
    auto* detail = popup ? popup->GetComponent<PopupAlliesDetailControl>() : nullptr;
    if (!detail) return false;
    detail->SetAlliesData(std::move(hero));
    return true;
}

}  // namespace quorvel::home
