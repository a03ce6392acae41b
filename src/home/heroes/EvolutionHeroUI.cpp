/*
 * Previews a hero's next evolution and carries out the evolution when it is asked for. SetHeroData
 * must run first, because it stores the hero and the calling panel that EvolutionHero reads later.
 * The preview works on copies of the hero, while the purchase hands the real one to HeroUpgrades.
 * Only a completed purchase refreshes the panel, the player bar, the lineup and the quest badges.
 */
#include "home/heroes/EvolutionHeroUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "home/HomeServices.h"
#include "home/heroes/HeroPrices.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/HeroUpgrades.h"
#include "home/lineup/CastleSlotUI.h"
#include "home/popups/GamePopupController.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

void BoxText(const engine::Ref<engine::GameObject>& box, const std::string& text) {
    if (auto* g = box.get())
        if (auto* t = g->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

std::string Plus(float v) { return "+" + shell::VqHelper::FormatGameMoney(v); }

// The quest type whose badges an evolution may make claimable.
constexpr int kQuestDevelopment = 4;

}  // namespace

void EvolutionHeroUI::SetHeroData(std::shared_ptr<data::CharacterModel> hero, HeroUIController* heroUI) {
    shell::Lang* lang = shell::Lang::GetInstance();
    SetText(langNotes, lang->getString("evo_notes"));
    SetText(langWarning, lang->getString("evo_warning"));
    curHero = std::move(hero);
    _heroUI = engine::Ref<HeroUIController>(heroUI);
    // The labels above are filled even without a hero. A null hero also replaces the earlier one,
    // which makes EvolutionHero do nothing.
    if (!curHero) return;
    _heroData->SetHeroModel(curHero);

    // Both previews are copies, so setting level 1 here leaves the player's hero alone. The second
    // copy is taken from the first and therefore starts at level 1 too.
    auto now = std::make_shared<data::CharacterModel>();
    now->CopyDataFromOtherChar(*curHero);
    now->level = 1;
    auto next = std::make_shared<data::CharacterModel>();
    next->CopyDataFromOtherChar(*now);
    next->evolutionLevel = now->evolutionLevel + 1;
    if (auto* p = curEvolutionHero.get()) p->SetHeroData(now);
    // evolutionLevel counts from 1, so it equals the list size at the last row: with three rows,
    // level 2 can still evolve and level 3 cannot.
    const bool more = curHero->evolutionLevel < static_cast<int>(curHero->evolutionList.size());
    if (auto* p = nextEvolutionHero.get(); p && more) p->SetHeroData(next);

    const data::EvolutionLevel* r = curHero->CurrentEvolution();
    const data::EvolutionLevel* n = HeroPrices::NextRow(*curHero);
    if (r && n) {
        SetText(lblIncreaseDamage, Plus(n->damage - r->damage));
        SetText(lblIncreaseArmor, Plus(n->armor - r->armor));
        SetText(lblIncreaseBlood, Plus(n->blood - r->blood));
        SetText(lblIncreaseCrit, Plus(n->crit - r->crit));
        // The attack rate is shown in hundredths: a gain of 0.25 goes to the formatter as 25.
        SetText(lblIncreaseRate, Plus((n->atkRate - r->atkRate) * 100));
    }
    if (auto* b = btnEvolution.get()) {
        b->interactable = more;
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
            t->text = more ? "Evolution" : "Max Evolution";
    }
    // At the last evolution there is no next row, so both price boxes are hidden.
    if (auto* g = goldUpgrade.get()) g->SetActive(n && n->goldEvolution > 0);
    if (auto* g = gemUpgrade.get()) g->SetActive(n && n->gemEvolution > 0);
    if (n) {
        BoxText(goldUpgrade, shell::VqHelper::FormatGameMoney(n->goldEvolution));
        BoxText(gemUpgrade, shell::VqHelper::FormatGameMoney(n->gemEvolution));
    }
}

void EvolutionHeroUI::EvolutionHero() {
    if (!curHero) return;
    auto& services = HomeServices::Get();
    // Every result but Done returns before the refreshes below, which leaves the popup open.
    switch (HeroUpgrades::Evolve(*curHero)) {
        case Purchase::Done: break;
        case Purchase::NoCoins: services.showAlertNoCoins(); return;
        case Purchase::NoGems: services.showAlertNoGem(); return;
        default: return;
    }
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    if (auto* panel = _heroUI.get()) {
        panel->ReloadData();
        panel->EvolutionSuccess();
        panel->ReloadListSkill();
    }
    if (auto* popups = GamePopupController::GetInstance()) popups->ClosePopup();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::EvolutionSound);
    if (auto* engine = engine::Engine::Current())
        if (auto* lineup = engine->FindObjectOfType<CastleSlotUI>()) lineup->ReloadCP();
    services.updateQuestBadges(kQuestDevelopment);
}

}  // namespace quorvel::home
