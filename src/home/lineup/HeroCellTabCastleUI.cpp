/*
 * Shows one hero in a list cell and keeps its texts in step with the model. Both public setters
 * run through Fill, whose ally flag later decides which figure is drawn and how ShowCp loads the
 * hero into _heroData. A tap marks the cell, clears its badge and hands the cell to onSelect,
 * where the owning list can drop the old mark. Between fills, Update compares levels and rewrites
 * only what depends on them.
 */
#include "home/lineup/HeroCellTabCastleUI.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "home/lineup/CombatPower.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->SetActive(on);
}
}  // namespace

void HeroCellTabCastleUI::SetMainHeroData(std::shared_ptr<data::CharacterModel> hero) { Fill(std::move(hero), false); }

void HeroCellTabCastleUI::SetHeroData(std::shared_ptr<data::CharacterModel> hero) { Fill(std::move(hero), true); }

void HeroCellTabCastleUI::Fill(std::shared_ptr<data::CharacterModel> hero, bool isAlly) {
    curHero = std::move(hero);
    ally = isAlly;
    if (!curHero) return;
    // The correction is written into the shared model, so its other holders see it too. Star i
    // lights when i is below the level: level 2 lights stars 0 and 1.
    if (curHero->evolutionLevel < 1) curHero->evolutionLevel = 1;
    for (size_t i = 0; i < heroStar.size(); ++i) Show(heroStar[i], static_cast<int>(i) < curHero->evolutionLevel);
    std::string name = curHero->name;
    if (const data::EvolutionLevel* evo = curHero->CurrentEvolution(); evo && !evo->name.empty()) name = evo->name;
    if (auto* t = lblName.get()) t->text = name;
    if (auto* t = lblLevel.get()) t->text = std::to_string(curHero->level);
    curHeroLevel = curHero->level;
    if (auto* fig = imgHero.get()) fig->SetHero(curHero.get(), ally);
    Show(checkMarkObj, curHero->equip);
    ShowCp();
    if (ally) {
        auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
        const bool isNew = dm && std::find(dm->listNewAlliesID.begin(), dm->listNewAlliesID.end(), curHero->index) !=
                                     dm->listNewAlliesID.end();
        Show(imgNews, isNew);
    } else {
        Show(imgNews, false);
    }
}

void HeroCellTabCastleUI::ShowCp() {
    auto* txt = _txtCP.get();
    if (!txt || !curHero) return;
    if (ally)
        _heroData->SetAlliesHeroModel(curHero);
    else
        _heroData->SetHeroModel(curHero);
    // The cast drops the fraction before formatting, so the label and the log show the same whole
    // number.
    const auto cp = static_cast<int32_t>(CombatPower::Raw(*_heroData));
    txt->text = "CP " + shell::VqHelper::FormatGameMoney(cp);
    engine::Log::Info(curHero->name + " CP: " + std::to_string(cp));
}

void HeroCellTabCastleUI::SelectHero() {
    SelectHero(true);
    if (engine::GameObject* news = imgNews.get(); news && news->activeSelf()) {
        news->SetActive(false);
        // Erasing the index from the session's list keeps the badge from coming back when the cell
        // is next filled.
        if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>(); dm && curHero)
            std::erase(dm->listNewAlliesID, curHero->index);
    }
    if (onSelect) onSelect(this);
}

void HeroCellTabCastleUI::SelectHero(bool select) { Show(selectHero, select); }

void HeroCellTabCastleUI::Update() {
    if (!curHero || curHero->level == curHeroLevel) return;
    curHeroLevel = curHero->level;
    if (auto* t = lblLevel.get()) t->text = std::to_string(curHeroLevel);
    ShowCp();
}

}  // namespace quorvel::home
