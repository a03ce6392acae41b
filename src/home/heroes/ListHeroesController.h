#pragma once
// The main-hero side of the heroes tab: the row of small hero icons (every
// main hero; the ones not owned show their definition and pack) and the
// selected hero's panel. It puts items on the selected hero and takes them
// off, keeping the hero's row, the item rows and the item grid in step.
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "home/items/IEquipScreen.h"

namespace quorvel::home {

class HeroUIController;
class ListItemTabController;
class SmallHeroUI;

class ListHeroesController : public engine::Component, public IHeroesListScreen {
public:
    static ListHeroesController* GetInstance() { return engine::SceneInstance<ListHeroesController>::Get(); }

    // Icon i stands for the hero with charID i + 1.
    std::vector<engine::Ref<engine::ui::Toggle>> heroSmallIcons;
    engine::Ref<HeroUIController> _heroUISelect, heroSelect;
    engine::Ref<ListItemTabController> listItemTab;
    engine::Ref<engine::ui::Button> _btnWeapon;
    engine::Ref<engine::GameObject> btnAlliesDetail, popupTutorial, popupTutorialEquipItems;
    std::vector<engine::Ref<HeroUIController>> listHero;
    int numbHero = 0;
    bool showHeroUnlock = true;

    void EquipItem(const std::shared_ptr<data::ItemModel>& item) override;
    void UnEquipItem(const std::shared_ptr<data::ItemModel>& item) override;
    void SelectItem(const std::shared_ptr<data::ItemModel>& item) override;
    IHeroPanel* EquipPanel() const override;
    bool Shown() const override;
    void OnSelectHero(int heroSelect);
    HeroUIController* GetCurrentHero() const { return _heroUISelect.get(); }
    void UpdateHeroUIStates();
    // After a hero was bought: the icons again, and the hero shown redrawn.
    void Refresh();
    void SetTabWeapon();
    void SeLectHero(int) {}
    // The hero an icon shows: the owned one of that id, else its definition.
    static std::shared_ptr<data::CharacterModel> HeroForIcon(int index, bool* owned = nullptr);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine TutorialLater();
    void RebuildIcons();
};

}  // namespace quorvel::home
