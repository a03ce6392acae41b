#pragma once
// The level-up panel inside a hero panel: the growth per level, the cost of
// the next level, one level, or as many as the coins allow at once. A main
// hero writes its row; an ally instance writes its own row and pays the
// ally's price.
#include <memory>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class HeroUIController;

class UpgradeHeroController : public engine::Component {
public:
    engine::Ref<HeroUIController> heroUIController;
    engine::Ref<engine::ui::Text> lblIncreaseDamage, lblIncreaseRate, lblIncreaseCrit, lblIncreaseArmor,
        lblIncreaseBlood;
    engine::Ref<engine::ui::Button> btnUpgrade;
    engine::Ref<engine::GameObject> goldUpgrade, gemUpgrade;
    std::shared_ptr<data::CharacterModel> curHero;
    engine::Ref<HeroUIController> _heroUI;
    engine::Ref<engine::GameObject> upgradeParticle;
    engine::Ref<engine::ui::Text> lblUpgradeMaxPrice;
    engine::Ref<engine::GameObject> btnUpgradeMax;
    int numbMaxLevelCanUpgrade = 0;
    int64_t coinsLvUpMax = 0;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();

    void SetHeroData(std::shared_ptr<data::CharacterModel> hero, HeroUIController* heroUI);
    void CaculatorUpgradeLevel();
    void UpgradeHero();
    void UpgradeMaxLevel();

private:
    void AfterPurchase();
};

}  // namespace quorvel::home
