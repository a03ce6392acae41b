/*
 * Fills a list of reusable cells from the session's player data and tracks which one is selected.
 * A reload fills and unmarks the cells, picks one to select and then signals the change, even if
 * the same hero remains chosen. A tap takes the shorter path through SelectHero, which moves the
 * mark and sends the same signal.
 */
#include "home/lineup/ListMainHeroTabCastleUI.h"

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"

namespace quorvel::home {

void ListMainHeroTabCastleUI::LoadListMainHero() { ReloadListHero(); }

void ListMainHeroTabCastleUI::ReloadListHero() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    listMainHero.clear();
    if (dm && dm->playerData)
        listMainHero = allies ? dm->playerData->listSupportCharacter.listCharacters
                              : dm->playerData->listMainCharacter.listCharacters;
    // Read before the loop, because refilling the cells may put a different hero into the selected
    // one.
    const std::shared_ptr<data::CharacterModel> previous = SelectedHero();
    std::shared_ptr<data::CharacterModel> main = (!allies && dm) ? dm->GetMainHero() : nullptr;
    HeroCellTabCastleUI* chosen = nullptr;
    engine::GameObject* container = listHero.get() ? listHero.get() : gameObject();
    for (size_t i = 0; i < listMainHero.size(); ++i) {
        // A cell whose reference has died counts as absent and is rebuilt in the same position, so
        // cell i keeps matching hero i.
        HeroCellTabCastleUI* cell = i < listMainHeroCell.size() ? listMainHeroCell[i].get() : nullptr;
        if (!cell && cellTemplate) {
            cell = cellTemplate(container);
            if (!cell) break;
            if (i < listMainHeroCell.size())
                listMainHeroCell[i] = engine::Ref<HeroCellTabCastleUI>(cell);
            else
                listMainHeroCell.emplace_back(cell);
        }
        if (!cell) break;
        cell->gameObject()->SetActive(true);
        cell->onSelect = [this](HeroCellTabCastleUI* c) { SelectHero(c); };
        const auto& hero = listMainHero[i];
        if (allies)
            cell->SetHeroData(hero);
        else
            cell->SetMainHeroData(hero);
        cell->SelectHero(false);
        // Allies keep the earlier selection by object identity, while the main list returns to the
        // current main hero by id, whatever was selected before.
        const bool wanted = allies ? hero == previous : (main && hero->charID == main->charID);
        if (wanted && !chosen) chosen = cell;
    }
    // Spare cells are hidden, not destroyed: with 3 heroes and 5 cells, cells 3 and 4 switch off
    // and wait for a longer list.
    for (size_t i = listMainHero.size(); i < listMainHeroCell.size(); ++i)
        if (HeroCellTabCastleUI* cell = listMainHeroCell[i].get()) cell->gameObject()->SetActive(false);
    // Falls back to the first cell when no hero matched. An empty list leaves no selection, and
    // SelectedHero then returns null.
    if (!chosen && !listMainHero.empty() && !listMainHeroCell.empty()) chosen = listMainHeroCell[0].get();
    currentCell = engine::Ref<HeroCellTabCastleUI>(chosen);
    if (chosen) chosen->SelectHero(true);
    onSelectionChanged.Emit();
}

void ListMainHeroTabCastleUI::SelectHero(HeroCellTabCastleUI* cell) {
    // Tapping the selected cell again sends no signal.
    if (!cell || cell == currentCell.get()) return;
    if (HeroCellTabCastleUI* old = currentCell.get()) old->SelectHero(false);
    currentCell = engine::Ref<HeroCellTabCastleUI>(cell);
    cell->SelectHero(true);
    onSelectionChanged.Emit();
}

std::shared_ptr<data::CharacterModel> ListMainHeroTabCastleUI::SelectedHero() const {
    HeroCellTabCastleUI* cell = currentCell.get();
    return cell ? cell->curHero : nullptr;
}

}  // namespace quorvel::home
