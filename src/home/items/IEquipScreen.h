#pragma once
// A screen that puts items on a hero, as the item cells, the equipment slots
// and the item detail reach it. Three screens publish themselves for their
// life, each in a slot of its own: the heroes tab (either side), the main
// heroes' list and the allies detail; each item screen asks for the ones it
// serves, in its own order.
#include <memory>

#include "data/ItemModel.h"
#include "engine/SceneInstance.h"

namespace quorvel::home {

class IHeroPanel;

class IEquipScreen {
public:
    virtual ~IEquipScreen() = default;

    // A tapped item of a grid or slot: its detail for the hero shown.
    virtual void SelectItem(const std::shared_ptr<data::ItemModel>& item) = 0;
    virtual void EquipItem(const std::shared_ptr<data::ItemModel>& item) = 0;
    virtual void UnEquipItem(const std::shared_ptr<data::ItemModel>& item) = 0;
    // The panel of the hero whose slots take the items, or null.
    virtual IHeroPanel* EquipPanel() const = 0;
    // Whether the screen is on show (a hidden heroes' list serves nothing).
    virtual bool Shown() const { return true; }

    static IEquipScreen* HeroesTab();
    // Only while it is shown.
    static IEquipScreen* HeroesList();
    static IEquipScreen* AlliesDetail();
};

// The slots, one a screen (engine::SceneInstance of each).
class IHeroesTabScreen : public IEquipScreen {};
class IHeroesListScreen : public IEquipScreen {};
class IAlliesScreen : public IEquipScreen {};

inline IEquipScreen* IEquipScreen::HeroesTab() { return engine::SceneInstance<IHeroesTabScreen>::Get(); }

inline IEquipScreen* IEquipScreen::HeroesList() {
    IEquipScreen* list = engine::SceneInstance<IHeroesListScreen>::Get();
    return list && list->Shown() ? list : nullptr;
}

inline IEquipScreen* IEquipScreen::AlliesDetail() { return engine::SceneInstance<IAlliesScreen>::Get(); }

}  // namespace quorvel::home
