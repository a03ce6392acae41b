#pragma once
// The heroes tab's frame: the main-hero side and the allies side, with the
// item grid's show, equip and unequip requests sent to the side that is
// open, and auto-equip, which puts the best owned items on the hero shown.
#include <memory>
#include <vector>

#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/heroes/IAlliesSide.h"
#include "home/items/IEquipScreen.h"

namespace quorvel::home {

class HeroUIController;
class ListHeroesController;

class HeroHomeTab : public engine::Component, public IHeroesTabScreen {
public:
    enum class HeroTabType { MainHero = 0, AlliesHero = 1 };
    static HeroHomeTab* GetInstance() { return engine::SceneInstance<HeroHomeTab>::Get(); }

    HeroTabType curTab = HeroTabType::MainHero;
    engine::Ref<HeroUIController> heroesController;
    engine::Ref<ListHeroesController> heroesList;
    engine::Ref<IAlliesSide> alliesDetailControl;
    engine::Ref<engine::ui::Toggle> btnAlliesDetail;
    // The two sides' roots, shown by the tab.
    engine::Ref<engine::GameObject> heroSide, allySide;
    bool isAutoEquip = false;
    engine::Ref<engine::ui::Text> langHEROES, langALLIES;

    void ChangeHeroTab(int heroTab);
    void SelectItem(const std::shared_ptr<data::ItemModel>& item) override;
    void EquipItem(const std::shared_ptr<data::ItemModel>& item) override;
    void UnEquipItem(const std::shared_ptr<data::ItemModel>& item) override;
    HeroUIController* GetCurrentHero() const;
    IHeroPanel* EquipPanel() const override;
    void AutoEquipItem();
    void AutoEquipe();

protected:
    void Start() override {
        engine::SceneInstance<HeroHomeTab>::Publish(this, *this);
        engine::SceneInstance<IHeroesTabScreen>::Publish(this, *this);
    }
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine AutoEquipHeroItem(engine::Ref<HeroUIController> panel, data::ItemType type, float delay);
    void Equip(const std::shared_ptr<data::ItemModel>& item);
    void ShowSide();
};

}  // namespace quorvel::home
