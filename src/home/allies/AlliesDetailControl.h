#pragma once
// The allies side of the heroes tab: a scrolling row of the owned allies
// (those in a castle slot first, then by rarity from Legendary down) and the
// selected ally's panel with its three equipment slots. It puts items on the
// ally and takes them off, writing the ally's own row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/heroes/IAlliesSide.h"

namespace quorvel::home {

class HeroUIController;
class ListItemTabController;
class AlliesItemUI;

class AlliesItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgHero;
    engine::Ref<engine::ui::Text> lblHeroName, lblLevel;
    engine::Ref<HeroUIController> heroUIDetail;
    engine::Ref<engine::GameObject> imgNews;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::ui::Image> rarityFrame;
    std::shared_ptr<data::CharacterModel> curHero;

    void SetHeroData(std::shared_ptr<data::CharacterModel> hero);
    void OnSelectHero();
    const std::shared_ptr<data::CharacterModel>& GetCurHero() const { return curHero; }

protected:
    void Update() override;
};

class AlliesDetailControl : public IAlliesSide {
public:
    static AlliesDetailControl* GetInstance() { return engine::SceneInstance<AlliesDetailControl>::Get(); }

    engine::Ref<engine::GameObject> _listAllies;
    std::vector<engine::Ref<AlliesItemUI>> listITemAllies;
    // Makes one more cell under the row.
    std::function<AlliesItemUI*(engine::GameObject* container)> cellTemplate;
    engine::Ref<HeroUIController> heroDetailUI;
    engine::Ref<ListItemTabController> listItemTab;
    std::vector<std::shared_ptr<data::CharacterModel>> listAlliesHero;
    engine::Ref<AlliesItemUI> curAllies;
    // Shown while the player owns no ally.
    engine::Ref<engine::GameObject> emptyNote;

    // The owned allies with a row, levels copied from the rows; slotted ones
    // first, then by rarity from Legendary down (ties keep the list's order).
    static std::vector<std::shared_ptr<data::CharacterModel>> SortedOwnedAllies();

    void OnSelectAllies(AlliesItemUI* cell) { curAllies = engine::Ref<AlliesItemUI>(cell); }
    HeroUIController* AllyPanel() const override;
    IHeroPanel* EquipPanel() const override;
    void SelectItem(const std::shared_ptr<data::ItemModel>& item) override;
    void EquipItem(const std::shared_ptr<data::ItemModel>& item) override;
    void UnEquipItem(const std::shared_ptr<data::ItemModel>& item) override;
    void GotoScene(const std::string& scene);
    // Rebuilds the list at once (the routine that runs on enable waits 0.2 s first).
    void BuildList();

protected:
    void Awake() override {
        engine::SceneInstance<AlliesDetailControl>::Publish(this, *this);
        engine::SceneInstance<IAlliesScreen>::Publish(this, *this);
    }
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ReloadListAllies();
};

}  // namespace quorvel::home
