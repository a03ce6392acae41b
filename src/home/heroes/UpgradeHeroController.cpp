/*
 * Shows what a hero gains and pays per level and buys one level or several. SetHeroData stores the
 * hero and its panel, fills the texts and has CaculatorUpgradeLevel work out the multi-level
 * offer, whose count UpgradeMaxLevel later spends. HeroUpgrades makes the purchase; both buttons
 * share AfterPurchase for the redraw. SetHeroData must therefore come first: without a hero the
 * buttons do nothing.
 */
#include "home/heroes/UpgradeHeroController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "home/HomeEffects.h"
#include "home/HomeServices.h"
#include "home/heroes/HeroPrices.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/HeroUpgrades.h"
#include "home/lineup/CastleSlotUI.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

void BoxText(engine::GameObject* box, const std::string& text) {
    if (box)
        if (auto* t = box->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

// The plus sign is fixed text, so this suits gains of zero or more.
std::string Plus(float v) { return "+" + shell::VqHelper::FormatGameMoney(v); }

}  // namespace

void UpgradeHeroController::SetHeroData(std::shared_ptr<data::CharacterModel> hero, HeroUIController* heroUI) {
    curHero = std::move(hero);
    _heroUI = engine::Ref<HeroUIController>(heroUI);
    if (!curHero) return;
    // Drops the items left from the hero shown before, ahead of loading the new one.
    _heroData->listItems.clear();
    _heroData->SetHeroModel(curHero);
    // Passes the hero on to the linked panel, unless that is the panel handed in, which would
    // otherwise be called back from here.
    if (auto* mirror = heroUIController.get(); mirror && mirror != heroUI) mirror->SetHeroData(curHero);
    const data::EvolutionLevel* row = curHero->CurrentEvolution();
    if (!row) return;
    if (const auto& g = row->_levelUpModel) {
        SetText(lblIncreaseDamage, Plus(g->damage));
        SetText(lblIncreaseArmor, Plus(g->armor));
        SetText(lblIncreaseBlood, Plus(g->blood));
        SetText(lblIncreaseCrit, Plus(g->crit));
        // The rate is scaled to a percentage: a gain of 0.05 is formatted as 5.
        SetText(lblIncreaseRate, Plus(g->atkRate * 100));
    }
    CaculatorUpgradeLevel();
    if (auto* b = btnUpgrade.get()) {
        const bool below = curHero->level < row->maxLevel;
        b->interactable = below;
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
            t->text = shell::Lang::GetInstance()->getString(below ? "upgrade" : "max_level");
        // Must follow CaculatorUpgradeLevel, which sets this button's visibility from the offer;
        // at the level cap it is hidden whatever the offer said.
        if (!below)
            if (auto* m = btnUpgradeMax.get()) m->SetActive(false);
    }
    if (goldUpgrade) {
        const Price one = HeroPrices::OneLevel(curHero->level, *row, curHero->isSupport);
        if (auto* gem = gemUpgrade.get()) {
            gem->SetActive(one.gems > 0);
            BoxText(gem, shell::VqHelper::FormatGameMoney(static_cast<double>(one.gems)));
        }
        goldUpgrade->SetActive(one.coins > 0);
        BoxText(goldUpgrade.get(), shell::VqHelper::FormatGameMoney(static_cast<double>(one.coins)));
    }
}

void UpgradeHeroController::CaculatorUpgradeLevel() {
    engine::GameObject* button = btnUpgradeMax.get();
    if (!button) return;
    // Cleared first, so that without a hero no earlier count or price remains.
    coinsLvUpMax = 0;
    numbMaxLevelCanUpgrade = 0;
    if (!curHero) {
        button->SetActive(false);
        return;
    }
    const HeroPrices::Levels offer = HeroUpgrades::MaxLevelOffer(*curHero);
    coinsLvUpMax = offer.price.coins;
    numbMaxLevelCanUpgrade = offer.count;
    button->SetActive(offer.Offered());
    std::string price = shell::VqHelper::FormatGameMoney(static_cast<double>(coinsLvUpMax));
    // Gems are added to the text only when needed, as coins, " + ", gems; coinsLvUpMax holds the
    // coin part alone.
    if (offer.price.gems > 0) price += " + " + shell::VqHelper::FormatGameMoney(static_cast<double>(offer.price.gems));
    SetText(lblUpgradeMaxPrice, price);
}

void UpgradeHeroController::UpgradeHero() {
    if (!curHero) return;
    auto& services = HomeServices::Get();
    switch (HeroUpgrades::LevelUp(*curHero)) {
        case Purchase::Done: AfterPurchase(); break;
        case Purchase::NoGems: services.showAlertNoGem(); break;
        case Purchase::NoCoins: services.showAlertNoCoins(); break;
        default: break;
    }
}

void UpgradeHeroController::UpgradeMaxLevel() {
    if (!curHero) return;
    auto& services = HomeServices::Get();
    // Buys the count from the last calculation, not a fresh one. When coins or gems fall short,
    // the offer is worked out again so the button matches what can be paid now.
    switch (HeroUpgrades::LevelUpMany(*curHero, numbMaxLevelCanUpgrade)) {
        case Purchase::Done: AfterPurchase(); break;
        case Purchase::NoGems:
            services.showAlertNoGem();
            CaculatorUpgradeLevel();
            break;
        case Purchase::NoCoins:
            services.showAlertNoCoins();
            CaculatorUpgradeLevel();
            break;
        default: break;
    }
}

// Runs only after a purchase went through, since the bar, the lineup and the panel all read the
// changed state. Each is skipped if absent.
void UpgradeHeroController::AfterPurchase() {
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    if (auto* engine = engine::Engine::Current())
        if (auto* lineup = engine->FindObjectOfType<CastleSlotUI>()) lineup->ReloadCP();
    // The hero panel is asked to reload; this method does not rewrite the level-up texts itself.
    if (auto* panel = _heroUI.get()) panel->ReloadData();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::LevelUpItem);
    HomeEffects::LevelUp(upgradeParticle.get());
}

}  // namespace quorvel::home
