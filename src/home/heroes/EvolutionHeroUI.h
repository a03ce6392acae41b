#pragma once
// The evolution popup: the hero at level 1 of its current evolution beside
// the hero at level 1 of the next, the stat gains, the price, and the
// evolution itself.
#include <memory>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class HeroUIController;

class EvolutionHeroUI : public engine::Component {
public:
    engine::Ref<HeroUIController> curEvolutionHero, nextEvolutionHero;
    engine::Ref<engine::ui::Button> btnEvolution;
    engine::Ref<engine::GameObject> goldUpgrade, gemUpgrade;
    engine::Ref<engine::ui::Text> lblIncreaseDamage, lblIncreaseRate, lblIncreaseCrit, lblIncreaseArmor,
        lblIncreaseBlood;
    engine::Ref<engine::ui::Text> langNotes, langWarning;
    std::shared_ptr<data::CharacterModel> curHero;
    engine::Ref<HeroUIController> _heroUI;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();

    void SetHeroData(std::shared_ptr<data::CharacterModel> hero, HeroUIController* heroUI);
    void EvolutionHero();
};

}  // namespace quorvel::home
