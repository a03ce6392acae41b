/*
 * Fills a hero icon from the model it is given and keeps that shared model, so later level changes
 * can be noticed by polling.
 */
#include "home/heroes/SmallHeroUI.h"

#include "engine/GameObject.h"
#include "home/items/ItemLook.h"

namespace quorvel::home {

void SmallHeroUI::SetHeroData(std::shared_ptr<data::CharacterModel> hero, bool owned) {
    if (!hero) return;
    curHero = std::move(hero);
    if (auto* t = lblLevel.get()) t->text = "Level " + std::to_string(curHero->level);
    if (auto* t = lblName.get()) t->text = curHero->name;
    // Remembers the level just drawn, so Update rewrites the text only after a change.
    curLevel = curHero->level;
    ItemLook::SetSprite(imgHero.get(), ItemLook::HeroPortrait(curHero->charID, false));
    if (auto* lock = lockObj.get()) lock->SetActive(!owned);
    if (auto* t = lblLevel.get()) t->gameObject()->SetActive(owned);
}

void SmallHeroUI::Update() {
    // Calls one to nine return here; the tenth resets the counter and compares.
    if (++temd < 10) return;
    temd = 0;
    if (curHero && curHero->level != curLevel) {
        curLevel = curHero->level;
        if (auto* t = lblLevel.get()) t->text = "Level " + std::to_string(curLevel);
    }
}

}  // namespace quorvel::home
