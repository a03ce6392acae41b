/*
 * Keeps the castle's hero slots, the stored castle row and the team power in step.
 * LoadHeroSlotOnCastle reads the row and fills the slots; taps go through EquipMainHero and
 * EquipAlliesHero, while a drag runs from OnSelectHero to EndSelectHero. These paths end in
 * ReloadCP, which sums the slots, animates the total and stores it in the game stats. UpdateAllies
 * writes an ally change back to the row, and selectSlot decides where a tapped ally goes.
 */
#include "home/lineup/CastleSlotUI.h"

#include "battle/CastleManager.h"

#include <string>

#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "home/HomeServices.h"
#include "home/lineup/ListMainHeroTabCastleUI.h"
#include "shell/ApplicationHelper.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

// Slot numbers alternate sides, so slot 2 is rightHero1 and slot 3 is leftHero2. Slot 0 gives null
// because the main hero has no field here.
int* RowField(data::CastleDBModel& row, int slot) {
    switch (slot) {
        case 1: return &row.leftHero1;
        case 2: return &row.rightHero1;
        case 3: return &row.leftHero2;
        case 4: return &row.rightHero2;
        default: return nullptr;
    }
}

// Drops are offered to the ally slots left 1, left 2, right 1, right 2.
constexpr int kDropOrder[4] = {1, 3, 2, 4};

}  // namespace

// With an entry whose slot is 2, ally slots 1 and 2 are open and 3 and 4 are locked. Without an
// entry all ally slots are locked, and the main hero's slot never is.
bool CastleSlotUI::IsLocked(const battle::CastleLevelupModel* entry, int slot) {
    if (slot <= 0) return false;
    return !entry || entry->slot < slot;
}

const battle::CastleLevelupModel* CastleSlotUI::LevelEntry() const {
    if (!curCastleModel || !curCastleDBModel) return nullptr;
    const int level = curCastleDBModel->level;
    // Levels count from 1 and the list from 0, so level 3 reads element 2. A level outside the
    // table gives null, which IsLocked treats as locked for the ally slots.
    if (level < 1 || level > static_cast<int>(curCastleModel->listLevelUp.size())) return nullptr;
    return curCastleModel->listLevelUp[static_cast<size_t>(level - 1)].get();
}

void CastleSlotUI::OnEnable() { LoadHeroSlotOnCastle(); }

void CastleSlotUI::LoadHeroSlotOnCastle() {
    auto* castle = battle::CastleManager::GetInstance();
    castle->GetCastleData();
    curCastleModel = castle->curCastleModel;
    curCastleDBModel = castle->curCastleDBModel;
    if (!curCastleDBModel) return;
    const battle::CastleLevelupModel* entry = LevelEntry();

    listHeroID.clear();
    for (int k = 1; k <= 4; ++k)
        if (const int* f = RowField(*curCastleDBModel, k); f && *f > 0) listHeroID[k] = *f;

    auto* dm = data::GameDataManager::GetInstance();
    std::shared_ptr<data::CharacterModel> main = dm->GetMainHero();
    if (main) main->equip = true;
    // Emptied first so that an ally no longer in the row doesn't linger; the loop below adds back
    // the ones it finds.
    castle->listSupportHero.clear();
    if (HeroInCastleUI* s = Slot(0)) s->SetHeroData(main, false, curCastleDBModel);

    for (int k = 1; k <= 4; ++k) {
        HeroInCastleUI* s = Slot(k);
        const bool locked = IsLocked(entry, k);
        std::shared_ptr<data::CharacterModel> ally;
        if (auto it = listHeroID.find(k); it != listHeroID.end()) {
            ally = dm->playerData ? dm->playerData->GetAlliesHeroWithID(it->second) : nullptr;
            // A stored index that finds no ally is cleared from both the row and listHeroID, so
            // the slot shows as empty. The row isn't saved at this point.
            if (!ally) {
                *RowField(*curCastleDBModel, k) = 0;
                listHeroID.erase(it);
            }
        }
        if (ally) {
            ally->equip = true;
            castle->listSupportHero[k] = ally;
        }
        // Empty and locked slots are set as well, so a slot drops whatever it showed before.
        if (s) s->SetHeroData(ally, locked, curCastleDBModel);
    }
    SelectHeroInLineUp(selectSlot);
    ReloadCP();
}

void CastleSlotUI::ShowTotal(int64_t value) {
    if (auto* t = txtTotalCP.get()) t->text = "Team CP " + shell::VqHelper::FormatGameMoney(static_cast<double>(value));
}

void CastleSlotUI::ReloadCP() {
    // While the page is off or has no total text, neither the total nor the saved stats change.
    if (!isActiveAndEnabled() || !txtTotalCP) return;
    int64_t sum = 0;
    for (int k : {0, 1, 3, 2, 4})
        if (HeroInCastleUI* s = Slot(k)) sum += s->GetHeroCp();
    // totalCp starts at -1, so even a first sum of 0 differs and starts the count.
    if (sum == totalCp) {
        ShowTotal(sum);
    } else {
        // Both routines would step the same counter_, so the old one must stop before the new one
        // starts.
        StopCoroutine(ChangeCP);
        ChangeCP = StartCoroutine(CountUp(totalCp, sum));
    }
    HomeServices::Get().checkTopCP(sum);
    if (auto* store = data::PlayerManager::GetInstance()) {
        if (auto stats = store->GetGameStatsDBModel()) {
            stats->totalCP = shell::VqHelper::FormatGameMoney(static_cast<double>(sum));
            store->SaveGameStats();
        }
    }
}

engine::Routine CastleSlotUI::CountUp(int64_t from, int64_t to) {
    // Set when the count begins, not when it ends. If a count from 1000 to 1500 is cut short by a
    // new sum of 1600, the next one runs from 1500, whatever number was on screen.
    totalCp = to;
    counter_.Start(from, to);
    while (!counter_.done()) {
        co_await engine::WaitForFixedUpdate();
        counter_.Step();
        ShowTotal(counter_.shown());
    }
}

void CastleSlotUI::SelectHeroInLineUp(int slot) {
    for (int i = 0; i < kSlots; ++i)
        if (engine::GameObject* g = heroSelectObjs[static_cast<size_t>(i)].get()) g->SetActive(i == slot);
    selectSlot = slot;
    if (slot == 0)
        if (auto* list = lisHeroUI.get()) list->LoadListMainHero();
}

void CastleSlotUI::EquipMainHero(const std::shared_ptr<data::CharacterModel>& hero) {
    if (!hero) return;
    if (HeroInCastleUI* s = Slot(0)) s->SelectHero(hero);
    ReloadCP();
    shell::ApplicationHelper::PostAnalyticsEvent("castle_equip_hero", {{"hero_id", std::to_string(hero->charID)}});
    HomeServices::Get().tutorialHeroPlaced();
}

int CastleSlotUI::SlotOf(const data::CharacterModel* hero) const {
    if (!hero) return -1;
    for (int k = 0; k < kSlots; ++k)
        if (HeroInCastleUI* s = Slot(k); s && s->curHero.get() == hero) return k;
    return -1;
}

void CastleSlotUI::EquipAlliesHero(const std::shared_ptr<data::CharacterModel>& ally) {
    if (!ally) return;
    // A tap on an ally that stands on the castle takes it off. The equip flag alone isn't enough:
    // an ally that no ally slot holds goes on to be placed.
    if (ally->equip && SlotOf(ally.get()) > 0) {
        for (int k = 1; k <= 4; ++k)
            if (HeroInCastleUI* s = Slot(k)) s->UnEquipHero(ally.get());
    } else {
        shell::ApplicationHelper::PostAnalyticsEvent(
            "castle_equip_allies",
            {{"allies_id", std::to_string(ally->charID)}, {"slot_id", std::to_string(selectSlot)}});
        // With the main hero's slot selected there is no target, so the ally isn't placed.
        HeroInCastleUI* s = selectSlot >= 1 ? Slot(selectSlot) : nullptr;
        if (s && !s->_isLock) {
            s->SelectHero(ally);
            HomeServices::Get().tutorialFinish(TutorialHook::EquipAlly);
        }
    }
    ReloadCP();
}

// Remembers the dragged hero for EndSelectHero and marks the slots that can take it: slot 0 for a
// main hero, the unlocked ally slots for a support hero.
void CastleSlotUI::OnSelectHero(std::shared_ptr<data::CharacterModel> hero) {
    _selectHero = std::move(hero);
    if (!_selectHero) return;
    if (!_selectHero->isSupport) {
        if (HeroInCastleUI* s = Slot(0)) s->ShowChoose(true);
        return;
    }
    for (int k = 1; k <= 4; ++k)
        if (HeroInCastleUI* s = Slot(k); s && !s->_isLock) s->ShowChoose(true);
}

void CastleSlotUI::EndSelectHero(engine::Vector2 screenPoint) {
    if (!_selectHero) return;
    // Taken out before anything else, so a second drop without a new pick does nothing. The marks
    // are cleared wherever the drop lands.
    std::shared_ptr<data::CharacterModel> hero = std::move(_selectHero);
    _selectHero.reset();
    for (int k = 0; k < kSlots; ++k)
        if (HeroInCastleUI* s = Slot(k)) s->ShowChoose(false);

    HeroInCastleUI* target = nullptr;
    if (!hero->isSupport) {
        if (HeroInCastleUI* s = Slot(0); s && s->ContainsDrop(screenPoint)) target = s;
    } else {
        // The first hit wins, so if the areas of slots 2 and 3 overlap at the point, slot 3 gets
        // the ally.
        for (int k : kDropOrder)
            if (HeroInCastleUI* s = Slot(k); s && !s->_isLock && s->ContainsDrop(screenPoint)) {
                target = s;
                break;
            }
    }
    // A drop outside the slots, or back on the hero's own slot, leaves the line-up and the total
    // as they are.
    if (!target || target->curHero == hero) return;
    // An ally moves: the slot it stood in empties first.
    if (hero->isSupport)
        for (int k = 1; k <= 4; ++k)
            if (HeroInCastleUI* s = Slot(k); s && s != target) s->UnEquipHero(hero.get());
    target->SelectHero(hero);
    ReloadCP();
}

// Stores the ally's index, the value LoadHeroSlotOnCastle later looks up, and not its charID. Slot
// 0 and unknown slots have no field and return without saving.
void CastleSlotUI::UpdateAllies(const data::CharacterModel*, const data::CharacterModel* next, int slotID) {
    if (!curCastleDBModel) return;
    int* field = RowField(*curCastleDBModel, slotID);
    if (!field) return;
    if (next)
        listHeroID[slotID] = next->index;
    else
        listHeroID.erase(slotID);
    *field = next ? next->index : 0;
    SaveCastleRow(*curCastleDBModel);
    if (curCastleModel) curCastleModel->slotCastle = curCastleDBModel->heroes.value_or("");
}

void CastleSlotUI::SaveCastleRow(const data::CastleDBModel& row) {
    battle::CastleManager::GetInstance()->UpdateCastle(row);
}

}  // namespace quorvel::home
