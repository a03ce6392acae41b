/*
 * Keeps one line-up slot, the hero's equip flag and the castle manager's hero map in agreement.
 * SetHeroData is the one place that redraws the slot and updates the map; SelectHero and
 * UnEquipHero change the flags first, then call it, then tell the owning line-up. The change
 * signal goes out last, so its listeners read the finished state. Update afterwards follows level
 * changes of the seated hero.
 */
#include "home/lineup/HeroInCastleUI.h"

#include "battle/CastleManager.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "home/lineup/CastleSlotUI.h"

namespace quorvel::home {

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->SetActive(on);
}

// The name of the hero's current evolution, else its own name.
std::string HeroName(const data::CharacterModel& hero) {
    // The evolution level counts from 1, so level 2 reads entry 1. A level outside the list, or an
    // entry with an empty name, falls back to the hero's own name.
    if (!hero.evolutionList.empty() && hero.evolutionLevel > 0 &&
        hero.evolutionLevel <= static_cast<int>(hero.evolutionList.size()))
        return hero.evolutionList[static_cast<size_t>(hero.evolutionLevel - 1)].name.empty()
                   ? hero.name
                   : hero.evolutionList[static_cast<size_t>(hero.evolutionLevel - 1)].name;
    return hero.name;
}

}  // namespace

void HeroInCastleUI::SetHeroData(std::shared_ptr<data::CharacterModel> hero, bool isLock,
                                 std::shared_ptr<data::CastleDBModel> row) {
    curHero = std::move(hero);
    _isLock = isLock;
    curCastleDBModel = std::move(row);
    // The lock governs the button whether or not a hero stands here, so a locked slot can still
    // show its hero but cannot be tapped.
    if (auto* b = button.get()) b->interactable = !isLock;
    auto* castle = battle::CastleManager::GetInstance();
    if (!curHero) {
        Show(heroInfoObj, false);
        Show(iconPlus, !isLock);
        Show(lockObj, isLock);
        Show(imgCheckMark, false);
        for (auto& star : heroStar) Show(star, false);
        // The castle's map holds an entry only for a filled slot, so emptying the slot must remove
        // its key.
        castle->listSupportHero.erase(slotID);
        if (auto* fig = _heroUI.get()) fig->SetHero(nullptr, false);
        shownLevel_ = -1;
        return;
    }
    for (size_t i = 0; i < heroStar.size(); ++i) Show(heroStar[i], static_cast<int>(i) < curHero->evolutionLevel);
    Show(heroInfoObj, true);
    Show(imgCheckMark, !isLock);
    Show(iconPlus, false);
    Show(lockObj, isLock);
    // GetHeroCp computes from _heroData, so it has to be loaded here each time a hero is seated.
    if (isAllySlot())
        _heroData->SetAlliesHeroModel(curHero);
    else
        _heroData->SetHeroModel(curHero);
    if (auto* t = lblHeroName.get()) t->text = HeroName(*curHero);
    if (auto* t = lvlLevel.get()) t->text = "lv " + std::to_string(curHero->level);
    shownLevel_ = curHero->level;
    castle->listSupportHero[slotID] = curHero;
    if (auto* fig = _heroUI.get()) {
        fig->SetHero(curHero.get(), isAllySlot());
        // A hero kept in a slot the castle no longer opens stands greyed.
        fig->color = isLock ? engine::Color{120, 120, 130, 255} : engine::Color::White();
    }
}

int64_t HeroInCastleUI::GetHeroCp() {
    if (!curHero || !curHero->equip) return 0;
    return CombatPower::Of(*_heroData);
}

void HeroInCastleUI::SelectHero(const std::shared_ptr<data::CharacterModel>& hero) {
    // Choosing the hero already seated changes nothing and sends no signal, which also covers null
    // on an empty slot.
    if (hero == curHero) return;
    // The old hero is released before the new one is marked, and both flags are set before the
    // redraw and the signal, since the lists draw their check marks from them.
    if (curHero) curHero->equip = false;
    if (hero) hero->equip = true;
    SetHeroData(hero, _isLock, curCastleDBModel);
    CastleSlotUI* castle = owner.get();
    if (isAllySlot()) {
        if (castle) castle->UpdateAllies(nullptr, hero.get(), slotID);
    } else if (hero) {
        // The main hero's id goes into both the stored player data and the session's copy, so
        // whichever is read next names the same hero.
        if (auto* store = data::PlayerManager::GetInstance(); store && store->_playerdata) {
            store->_playerdata->mainHero = hero->charID;
            store->SavePlayerData();
        }
        if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
            dm && dm->playerData && dm->playerData->_playerdata)
            dm->playerData->_playerdata->mainHero = hero->charID;
    }
    if (castle) castle->onLineUpChanged.Emit();
}

void HeroInCastleUI::UnEquipHero(const data::CharacterModel* hero) {
    // Compares by object, not by id, so a request for a hero in another slot leaves this one
    // alone.
    if (!curHero || curHero.get() != hero) return;
    curHero->equip = false;
    SetHeroData(nullptr, _isLock, curCastleDBModel);
    if (CastleSlotUI* castle = owner.get()) {
        castle->UpdateAllies(nullptr, nullptr, slotID);
        castle->onLineUpChanged.Emit();
    }
}

void HeroInCastleUI::ShowChoose(bool show) { Show(iconChoose, show); }

bool HeroInCastleUI::ContainsDrop(engine::Vector2 screenPoint) const {
    // Without a drop marker the slot's own rectangle takes the drop.
    engine::GameObject* target = iconChoose.get() ? iconChoose.get() : gameObject();
    auto* rt = target->GetComponent<engine::ui::RectTransform>();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void HeroInCastleUI::Update() {
    // Only a changed level rewrites the text. An emptied slot has no hero and stops here.
    if (!curHero || curHero->level == shownLevel_) return;
    shownLevel_ = curHero->level;
    if (auto* t = lvlLevel.get()) t->text = "lv " + std::to_string(curHero->level);
}

}  // namespace quorvel::home
