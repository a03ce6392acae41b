/*
 * Keeps a hero's figure and the weapon in its hand in step with the hero that is set. setHeroData
 * finds the weapon among the hero's items, and UpdateAnimationWithItem can replace it. Both record
 * the need to draw in _needUpdateWeapon, and UpdateWeapon does the drawing, either at once or from
 * the next Update.
 */
#include "home/heroes/HeroOutGameUI.h"

#include "data/GameConstant.h"
#include "engine/GameObject.h"
#include "home/HomeServices.h"
#include "home/lineup/HeroFigureUI.h"
#include "shell/StringExtensions.h"

namespace quorvel::home {

// Ally ids start at 1 and the table at 0, so ally 1 reads entry 0; an entry of 210 gives 210 / 140
// = 1.5. An id outside the table gets 1.
float HeroOutGameUI::ScaleOf(int charID, bool ally) {
    if (ally) {
        const auto& table = data::GameConstant::alliesUIScale;
        const size_t i = static_cast<size_t>(charID - 1);
        return charID >= 1 && i < table.size() ? static_cast<float>(table[i]) / 140.0f : 1.0f;
    }
    switch (charID) {
        case 2: return 250.0f / 240.0f;
        case 3: return 200.0f / 240.0f;
        default: return 1.0f;
    }
}

void HeroOutGameUI::UpdateReferences() {
    if (!_figure) _figure = engine::Ref<HeroFigureUI>(GetComponent<HeroFigureUI>());
}

void HeroOutGameUI::setHeroData(std::shared_ptr<data::CharacterModel> hero) {
    if (!hero) return;
    // The side is compared as well as the id, since main heroes and allies are numbered separately
    // and can share an id.
    const bool changed = !curHero || curHero->charID != hero->charID || shownAlly_ != hero->isSupport;
    curHero = std::move(hero);
    _heroData->listItems.clear();
    if (curHero->isSupport)
        _heroData->SetAlliesHeroModel(curHero);
    else
        _heroData->SetHeroModel(curHero);
    std::shared_ptr<data::ItemModel> weapon;
    // If the list holds several weapons, the last one is used.
    for (const auto& item : _heroData->listItems)
        if (item && item->itemType == data::ItemType::Weapon) weapon = item;
    if (weapon != _weaponItem) {
        _weaponItem = weapon;
        _needUpdateWeapon = true;
    }
    if (!changed) return;
    UpdateReferences();
    shownAlly_ = curHero->isSupport;
    if (HeroFigureUI* fig = _figure.get()) {
        fig->scale = ScaleOf(curHero->charID, curHero->isSupport);
        fig->SetHero(curHero.get(), curHero->isSupport);
    }
    _needUpdateWeapon = true;
    // Before Start has run the flag stays set, and Update draws the weapon later.
    if (_isInited) UpdateWeapon();
}

void HeroOutGameUI::UpdateAnimationWithItem(std::shared_ptr<data::ItemModel> item, bool forceUpdateUI) {
    // Items are compared by id here, so another object with the same id is not drawn again.
    if (!_weaponItem || !item || item->itemID != _weaponItem->itemID) {
        _weaponItem = std::move(item);
        _needUpdateWeapon = true;
    } else {
        _needUpdateWeapon = false;
    }
    if (forceUpdateUI) UpdateWeapon();
}

void HeroOutGameUI::UpdateWeapon() {
    _needUpdateWeapon = false;
    HeroFigureUI* fig = _figure.get();
    if (!curHero || !fig || !fig->figureObject()) return;
    if (_weaponItem) {
        // This hero keeps its own art whatever weapon it wears.
        if (curHero->charID == 4) return;
        const std::string picture =
            quorvel::shell::StringExtensions::RemoveRedundantResourceLink(_weaponItem->spritePath);
        HomeServices::Get().equipWeapon(fig->figureObject(), picture);
    } else {
        UpdateToDefaultWeapon();
    }
}

void HeroOutGameUI::UpdateToDefaultWeapon() {
    HeroFigureUI* fig = _figure.get();
    if (!curHero || !fig || !fig->figureObject()) return;
    // An empty picture takes a drawn weapon off: the figure shows its own art
    // again (no default weapon picture is drawn for any hero).
    HomeServices::Get().equipWeapon(fig->figureObject(), "");
}

void HeroOutGameUI::Update() {
    if (_needUpdateWeapon && curHero) UpdateWeapon();
}

}  // namespace quorvel::home
