#pragma once
// The ally detail panel: name, description, stars, stats at the ally's level
// in the evolution shown, the growth per level, the price of the next level
// (gems or coins), the skill card, the figure and the equipment. It also
// buys one level for an owned ally.
#include <memory>
#include <utility>
#include <vector>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/HomeNames.h"
#include "home/items/DetailGameItemController.h"

namespace quorvel::home {

class HeroOutGameUI;
class ItemEquipController;
class SkillAlliesUI;

class HeroSupportDetailUI : public IAllyDetailPanel {
public:
    engine::Ref<engine::ui::Text> lblHeroName, lblDes, lblDamage, lblAttachSpeed, lblCrit, lblBlood, lblAmor, lvlLevel,
        lblUpgrade;
    engine::Ref<engine::GameObject> lvUpObj;
    engine::Ref<engine::ui::Text> lblLvUpDamage, lblLvUpRate, lblLvUpCrit, lblLvUpBlood;
    engine::Ref<engine::GameObject> gemUpgrade, coinUpgrade;
    engine::Ref<engine::ui::Text> lblGemUpgrade, lblCoinUpgrade;
    engine::Ref<SkillAlliesUI> allieSkillUI;
    engine::Ref<HeroOutGameUI> _heroUI;
    engine::Ref<engine::GameObject> upgradeParticle;
    engine::Ref<engine::ui::Button> btnEquip;
    engine::Ref<engine::ui::Text> langEquip;
    engine::Ref<ItemEquipController> _itemEquipWeapon, _itemEquipArmor, _itemEquipArtifact;
    std::vector<engine::Ref<engine::GameObject>> _evolutionStars;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();
    std::shared_ptr<data::CharacterModel> curHero;
    // A panel that only shows (the detail popup's copies): no purchase.
    bool readOnly = false;

    // `evolutionLevel` 0 or below: the ally's own.
    void SetHeroData(std::shared_ptr<data::CharacterModel> hero, int evolutionLevel);
    // Read-only, at the ally's own evolution.
    void ShowReadOnly(std::shared_ptr<data::CharacterModel> ally) override {
        readOnly = true;
        SetHeroData(std::move(ally), 0);
    }
    void UpgradeHero();
    const std::shared_ptr<data::CharacterModel>& GetCurentHero() const { return curHero; }
    void UsedHero() {}
    void UpgradeSkill() {}

private:
    int shownEvolution_ = 0;
};

class PopupAlliesDetailControl : public engine::Component, public IHeroInfoPopup {
public:
    engine::Ref<HeroSupportDetailUI> heroSupportDetailUI;
    std::vector<engine::Ref<engine::ui::Toggle>> _twAlliesEvolution;
    std::shared_ptr<data::CharacterModel> curAllies;
    int curEvolution = 1;

    void SetAlliesData(std::shared_ptr<data::CharacterModel> ally) override;
    void OnSelectAlliesStar(int star);

    // Shows the popup host's hero detail (popup 16) for a hero or ally.
    static bool Open(std::shared_ptr<data::CharacterModel> hero);

private:
    void ShowCopy(int evolution);
};

}  // namespace quorvel::home
