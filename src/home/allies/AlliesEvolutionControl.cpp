/*
 * Lets the player pick an ally, fill one or two material slots and try to evolve it at a computed
 * chance. Picking an ally builds a preview and the list of candidate materials; picking candidates
 * fills the slots, and each slot change recomputes `totalPecent`, which decides whether an attempt
 * may start. EvolutionHeroAction checks the funds and asks for confirmation below 100 percent,
 * then EvolitionHero makes the attempt, clears the choice and reloads the list. The chosen ally is
 * held through its cell, so the choice must be cleared before cells are given other heroes.
 */
#include "home/allies/AlliesEvolutionControl.h"
#include "home/HomeWidgets.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/PlayerDataModel.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "home/HomeEffects.h"
#include "home/HomeServices.h"
#include "home/ScreenStack.h"
#include "home/allies/AllyEvolution.h"
#include "home/items/ItemLook.h"
#include "home/lineup/HeroCellTabCastleUI.h"
#include "shell/ApplicationHelper.h"
#include "shell/GameSession.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/TextFormatter.h"
#include "shell/VqHelper.h"
#include "store/AdsManager.h"

namespace quorvel::home {

using widgets::SetText;
using widgets::Show;
using widgets::ShowWidget;
using widgets::Tr;

namespace {

std::string Percent(float v) { return ItemLook::StatNumber(v) + "%"; }

}  // namespace

void AlliesEvolutionControl::Start() {
    SetText(langSuccesRate, Tr("success_rate"));
    SetText(langEvolution, Tr("evolution"));
    SetText(langSellectAllies, Tr("sellect_allies"));
    SetText(langSelectMaterial, Tr("sellect_allies_material"));
    SetText(langBuyMoreAllies, Tr("buy_more_allies"));
    SetText(langNotes, Tr("allies_evo_notes"));
    SetText(langBack, Tr("back"));
    SetText(langYes, Tr("yes"));
    SetText(langNo, Tr("no"));
    engine::SceneInstance<AlliesEvolutionControl>::Publish(this, *this);
    // A draw function set before Start is kept; the shared random source is only the default.
    if (!draw) draw = [] { return engine::Random::SharedValue(); };
    ResetAll();
    listRoutine_ = StartCoroutine(ReloadListAllies());
    if (auto* b = btnAds.get()) b->interactable = shell::VqHelper::checkInternetAvail();
}

// Leaving the screen empties the whole list of new allies, whether or not their cells were
// pressed.
void AlliesEvolutionControl::OnDisable() {
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>()) dm->listNewAlliesID.clear();
}

void AlliesEvolutionControl::OnDestroy() {
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>()) dm->listNewAlliesID.clear();
    engine::SceneInstance<AlliesEvolutionControl>::Withdraw(this);
}

// The slot resets recompute the rate while an ally may still be chosen, and ResetMainHero does
// not, so the name and rate labels are blanked last.
void AlliesEvolutionControl::ResetAll() {
    ResetHeroMat1();
    ResetHeroMat2();
    ResetMainHero();
    SetText(lblHeroName, "");
    SetText(lblSuccessRate, "--|--");
}

// Existing cells are refilled without a pause, and each newly made one is followed by a 0.15 s
// wait so the row builds up gradually: 10 allies with 4 cells on hand take about 0.9 s. The
// routine may be stopped at a wait; the next run reuses the cells made so far.
engine::Routine AlliesEvolutionControl::ReloadListAllies() {
    listAlliesHero = AllyEvolution::OwnedAllies();
    std::stable_sort(listAlliesHero.begin(), listAlliesHero.end(), [](const auto& a, const auto& b) {
        // Allies in a slot come first, then higher character ids; rarity plays no part in this
        // order.
        if (a->equip != b->equip) return a->equip;
        return a->charID > b->charID;
    });
    size_t i = 0;
    for (; i < listAlliesHero.size(); ++i) {
        if (i < listAlliesCell.size() && listAlliesCell[i]) {
            listAlliesCell[i]->gameObject()->SetActive(true);
            listAlliesCell[i]->SetHeroData(listAlliesHero[i]);
            continue;
        }
        HeroCellTabCastleUI* cell = alliesCell ? alliesCell(_listAllies.get()) : nullptr;
        if (!cell) break;
        cell->gameObject()->transform().localScale = {1, 1, 1};
        // The callback holds a reference that can turn null instead of a bare `this`, since the
        // cell may call it after this component is gone.
        engine::Ref<AlliesEvolutionControl> self(this);
        cell->onSelect = [self](HeroCellTabCastleUI* c) {
            if (auto* s = self.get()) s->SelectHero(c);
        };
        cell->SetHeroData(listAlliesHero[i]);
        listAlliesCell.emplace_back(cell);
        co_await engine::WaitSeconds(0.15f);
    }
    // An evolution uses up materials, so the list can be shorter than before; the cells left over
    // are hidden for later use.
    for (size_t k = listAlliesHero.size(); k < listAlliesCell.size(); ++k) ShowWidget(listAlliesCell[k], false);
}

// The running routine is stopped first. Two of them alternating at their waits would both append
// cells to the same row.
void AlliesEvolutionControl::ReloadListAlliesFromBuyNew() {
    StopCoroutine(listRoutine_);
    listRoutine_ = StartCoroutine(ReloadListAllies());
}

// Reads the ally through the cell, so refilling a reused cell would silently change the choice.
// EvolitionHero therefore calls ResetAll before it reloads the list. Null when nothing is chosen
// or the cell is gone.
std::shared_ptr<data::CharacterModel> AlliesEvolutionControl::ChosenAlly() const {
    auto* cell = currentCell.get();
    return cell ? cell->curHero : nullptr;
}

void AlliesEvolutionControl::ShowTarget(bool on) {
    ShowWidget(heroUpgradate, on);
    Show(heroEvoNothing, !on);
}

void AlliesEvolutionControl::SelectHero(HeroCellTabCastleUI* cell) {
    // Pressing the chosen cell again does nothing, so the materials already picked for it stay in
    // their slots.
    if (!cell || cell == currentCell.get() || !cell->curHero) return;
    const auto& ally = cell->curHero;
    // Levels count from 1, so the list's size is the highest level: with 3 entries, levels 1 and 2
    // pass and 3 is refused. The earlier choice stays in place on a refusal.
    if (ally->evolutionLevel >= static_cast<int>(ally->evolutionList.size())) {
        HomeServices::Get().showAlert("", "Hero reach max eveolution");
        return;
    }
    if (auto* old = currentCell.get()) old->SelectHero(false);
    cell->SelectHero(true);
    currentCell = engine::Ref<HeroCellTabCastleUI>(cell);
    // The preview is a separate model, so raising its level leaves the owned ally as it is until
    // Evolve runs.
    nextHeroUpgrade = std::make_shared<data::CharacterModel>();
    nextHeroUpgrade->CopyDataFromOtherChar(*ally);
    nextHeroUpgrade->evolutionLevel = ally->evolutionLevel + 1;
    if (auto* target = heroUpgradate.get()) target->SetHeroData(nextHeroUpgrade);
    SetText(lblHeroName, nextHeroUpgrade->name);
    // The slots held materials for the previous ally. They are emptied before GetListHeroMat,
    // which refills the same cells with candidates for the ally now in `currentCell`.
    ResetHeroMat1();
    ResetHeroMat2();
    GetListHeroMat();
    const std::optional<Price> price = AllyEvolution::Cost(*ally);
    // An ally without a price counts as 0 in both currencies, which hides both boxes;
    // EvolutionHeroAction later refuses to go on without one.
    const int64_t coins = price ? price->coins : 0, gems = price ? price->gems : 0;
    SetText(lblCoinsEvo, shell::VqHelper::FormatGameMoney(static_cast<double>(coins)));
    SetText(lblGemEvo, shell::VqHelper::FormatGameMoney(static_cast<double>(gems)));
    Show(coinsEvoObj, coins > 0);
    Show(gemEvoObj, gems > 0);
    ShowTarget(true);
    UpgradeRateEvo();
}

// Rebuilds the candidates for the chosen ally, reusing the cells of the previous one. Call it with
// both slots empty, since it clears the selection mark of each cell it fills.
void AlliesEvolutionControl::GetListHeroMat() {
    auto ally = ChosenAlly();
    listAlliesHeroMat = ally ? AllyEvolution::Candidates(*ally) : std::vector<std::shared_ptr<data::CharacterModel>>{};
    for (size_t i = 0; i < listAlliesHeroMat.size(); ++i) {
        if (i >= listAlliesCellMat.size() || !listAlliesCellMat[i]) {
            HeroCellTabCastleUI* cell = alliesCell ? alliesCell(_listAlliesMat.get()) : nullptr;
            if (!cell) break;
            cell->gameObject()->transform().localScale = {1, 1, 1};
            engine::Ref<AlliesEvolutionControl> self(this);
            cell->onSelect = [self](HeroCellTabCastleUI* c) {
                if (auto* s = self.get()) s->SelectHeroMat(c);
            };
            listAlliesCellMat.emplace_back(cell);
        }
        HeroCellTabCastleUI* cell = listAlliesCellMat[i].get();
        cell->gameObject()->SetActive(true);
        // A reused cell may still carry the mark from an earlier pick, when it showed a different
        // hero.
        cell->SelectHero(false);
        cell->SetHeroData(listAlliesHeroMat[i]);
    }
    for (size_t k = listAlliesHeroMat.size(); k < listAlliesCellMat.size(); ++k)
        ShowWidget(listAlliesCellMat[k], false);
    SetText(lblAlert, listAlliesHeroMat.empty() ? "No hero avaiable" : "");
}

// Stores both the model and its cell: the model feeds the rate and the attempt, the cell is needed
// to remove the mark later and to keep one cell out of both slots. A slot number other than 1
// means the second slot, and `cell` must not be null.
void AlliesEvolutionControl::FillSlot(int slot, HeroCellTabCastleUI* cell) {
    cell->SelectHero(true);
    if (slot == 1) {
        mat1HeroModel = cell->curHero;
        heroMatCell1 = engine::Ref<HeroCellTabCastleUI>(cell);
        if (auto* w = heroMat1.get()) {
            w->gameObject()->SetActive(true);
            w->SetHeroData(mat1HeroModel);
        }
        Show(matNothing1, false);
        Show(btnRemoveMat1, true);
    } else {
        mat2HeroModel = cell->curHero;
        heroMatCell2 = engine::Ref<HeroCellTabCastleUI>(cell);
        if (auto* w = heroMat2.get()) {
            w->gameObject()->SetActive(true);
            w->SetHeroData(mat2HeroModel);
        }
        Show(matNothing2, false);
        Show(btnRemoveMat2, true);
    }
    UpgradeRateEvo();
}

void AlliesEvolutionControl::SelectHeroMat(HeroCellTabCastleUI* cell) {
    if (!cell || (mat1HeroModel && mat2HeroModel)) return;
    // The first free slot is taken, unless the cell already sits in the other one. With A in slot
    // 1 and B in slot 2, removing A and pressing B again changes nothing, while pressing C puts it
    // into slot 1.
    if (!mat1HeroModel && cell != heroMatCell2.get()) {
        FillSlot(1, cell);
    } else if (!mat2HeroModel && cell != heroMatCell1.get()) {
        FillSlot(2, cell);
    } else {
        // Already in a slot: the remove button takes it back.
        if (cell != heroMatCell1.get() && cell != heroMatCell2.get()) cell->SelectHero(false);
        UpgradeRateEvo();
    }
}

void AlliesEvolutionControl::ResetHeroMat1() {
    ShowWidget(heroMat1, false);
    mat1HeroModel.reset();
    Show(matNothing1, true);
    Show(btnRemoveMat1, false);
    // The mark is cleared while the reference still leads to the cell; after the reset the slot no
    // longer knows which cell it came from.
    if (auto* c = heroMatCell1.get()) c->SelectHero(false);
    heroMatCell1.reset();
    UpgradeRateEvo();
}

void AlliesEvolutionControl::ResetHeroMat2() {
    ShowWidget(heroMat2, false);
    mat2HeroModel.reset();
    Show(matNothing2, true);
    Show(btnRemoveMat2, false);
    if (auto* c = heroMatCell2.get()) c->SelectHero(false);
    heroMatCell2.reset();
    // Comes after the model is dropped, so the rate no longer counts this material.
    UpgradeRateEvo();
}

void AlliesEvolutionControl::ResetMainHero() {
    ShowTarget(false);
    // An empty model rather than null stands for having no target.
    nextHeroUpgrade = std::make_shared<data::CharacterModel>();
    if (auto* c = currentCell.get()) c->SelectHero(false);
    currentCell.reset();
    SetText(lblCoinsEvo, "--");
    SetText(lblGemEvo, "--");
    Show(coinsEvoObj, true);
    Show(gemEvoObj, true);
    // The candidate cells are only hidden; the next chosen ally fills them again.
    for (auto& c : listAlliesCellMat) ShowWidget(c, false);
    SetText(lblAlert, Tr("allies_select_alert"));
}

// The single place that sets `totalPecent`, with its label, colour and bar. Call it after a change
// to the ally, a material or the ad bonus, because the attempt is gated on the stored value.
void AlliesEvolutionControl::UpgradeRateEvo() {
    auto ally = ChosenAlly();
    if (!HasTarget() || !ally) {
        totalPecent = 0;
        SetText(lblSuccessRate, "--|--");
        if (auto* bar = imgProgress.get()) bar->fillAmount = 0;
        return;
    }
    totalPecent = AllyEvolution::Rate(*ally, mat1HeroModel.get(), mat2HeroModel.get(), pecentAdd);
    if (auto* t = lblSuccessRate.get()) {
        t->text = Percent(totalPecent);
        // Both limits are strict: exactly 80 is still orange and exactly 40 still red.
        t->color = totalPecent > 80   ? engine::Color{0, 255, 0, 255}
                   : totalPecent > 40 ? engine::Color{255, 165, 0, 255}
                                      : engine::Color{255, 0, 0, 255};
    }
    // The bar takes a fraction, so 65 percent fills 0.65 of it.
    if (auto* bar = imgProgress.get()) bar->fillAmount = totalPecent / 100.0f;
}

void AlliesEvolutionControl::ShowVideoAds() {
    auto* ads = store::AdsManager::GetInstance();
    if (!ads || !ads->IsRewardedReady()) return;
    // The screen may be closed during the ad or in the half second after it, so the reference is
    // tested again in each callback. The second callback is empty and grants no bonus.
    engine::Ref<AlliesEvolutionControl> self(this);
    ads->ShowRewardVideoAds(
        [self] {
            if (auto* s = self.get())
                s->Invoke(
                    [self] {
                        if (auto* me = self.get()) me->EndVideoAds();
                    },
                    0.5f);
        },
        [] {});
}

void AlliesEvolutionControl::EndVideoAds() {
    // Assigned, not added, so the bonus cannot stack. It survives a change of ally and lasts until
    // an attempt is carried out, which is also when the button can come back on.
    pecentAdd = AllyEvolution::kAdBonus;
    if (auto* b = btnAds.get()) b->interactable = false;
    UpgradeRateEvo();
}

void AlliesEvolutionControl::EvolutionHeroAction() {
    auto ally = ChosenAlly();
    // One material is enough; the second slot may stay empty.
    if (!ally || totalPecent <= 0 || (!mat1HeroModel && !mat2HeroModel)) return;
    const std::optional<Price> price = AllyEvolution::Cost(*ally);
    const data::PlayerDataModel* profile = Profile();
    if (!price || !profile) return;
    auto& services = HomeServices::Get();
    // Gems are tested before coins, so a player short of both sees the gem alert. Nothing is
    // charged yet.
    if (profile->diamond < price->gems) {
        services.showAlertNoGem();
        return;
    }
    if (profile->money < price->coins) {
        services.showAlertNoCoins();
        return;
    }
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    // A certain success needs no warning, so the attempt starts at once; anything lower asks first
    // and shows the chance.
    if (totalPecent >= 100) {
        EvolitionHero();
        return;
    }
    engine::Ref<AlliesEvolutionControl> self(this);
    services.showPopupConfirm(
        "", shell::TextFormatter::Format(Tr("allies_evo_alert"), {ItemLook::StatNumber(totalPecent)}), Tr("yes"),
        [self] {
            if (auto* s = self.get()) s->EvolitionHero();
            HomeServices::Get().closeHostConfirm();
        },
        [] { HomeServices::Get().closeHostConfirm(); });
}

void AlliesEvolutionControl::EvolitionHero() {
    auto ally = ChosenAlly();
    // Tested again because this can run from the confirmation, some time after the first check,
    // when the choice may have changed.
    if (!ally || totalPecent <= 0 || (!mat1HeroModel && !mat2HeroModel)) return;
    auto& services = HomeServices::Get();
    // Evolve can still refuse for lack of funds. Every refusal returns from the switch early, so
    // the choice, the slots and the ad bonus are kept for another try.
    const AllyEvolution::Attempt attempt = AllyEvolution::Evolve(*ally, mat1HeroModel, mat2HeroModel, pecentAdd, draw);
    switch (attempt.result) {
        case Purchase::Done: break;
        case Purchase::NoGems: services.showAlertNoGem(); return;
        case Purchase::NoCoins: services.showAlertNoCoins(); return;
        default: return;
    }
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    if (auto* b = btnAds.get()) b->interactable = shell::VqHelper::checkInternetAvail();
    // The bonus is spent by the attempt, won or lost. It is cleared before ResetAll, whose slot
    // resets recompute the rate with it.
    pecentAdd = 0;
    // Cells of the materials that are gone are rebuilt with the list.
    if (attempt.success) {
        // The choice and the marks are cleared before the reload hands the reused cells to other
        // allies; otherwise they would stay with a position in the row instead of a hero.
        ResetAll();
        ReloadListAlliesFromBuyNew();
        HomeEffects::Evolution(evoSuccessParticle.get());
        services.showAlert("", Tr("evo_success"));
        shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::EvolutionSound);
    } else {
        services.showAlert("", Tr("evo_fail"));
        HomeEffects::Failure(evoLoseParticle.get());
        ResetAll();
        ReloadListAlliesFromBuyNew();
    }
}

// Only opens the pack popup; the row is not refreshed here, and ReloadListAlliesFromBuyNew does
// that when called.
void AlliesEvolutionControl::BuyMoreAllies() {
    HomeServices::Get().showHostPopup(HostPopup::AlliesPack);
    shell::ApplicationHelper::PostAnalyticsEvent("hero_pack_acvite");
}

void AlliesEvolutionControl::HideParticle() {
    Show(evoSuccessParticle, false);
    Show(evoLoseParticle, false);
}

// Closing destroys this object, so the choice, the slots and an unused ad bonus do not carry over
// to the next opening.
void AlliesEvolutionControl::BackAction() { ScreenStack::Close(gameObject()); }

}  // namespace quorvel::home
