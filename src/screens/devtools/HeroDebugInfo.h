#pragma once
// The hero debug panel's readouts: a hero's damage per second and the coins
// its levels and skills have cost.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "data/HeroData.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class HeroDebugInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblDamages, lblUpgradeHeroCoins, lblCoinsUsed;
    engine::Ref<engine::ui::Text> lblUpgradeSkill1, lblUpgradeSkill2, lblUpgradeSkill3;
    std::shared_ptr<data::CharacterModel> curHero;
    std::shared_ptr<data::HeroData> _heroData;

    // Shows a hero (a main hero or an ally): its damage per second and what
    // its levels and (for a main hero) its three skills have cost.
    void SetHeroData(const std::shared_ptr<data::CharacterModel>& hero);

    // d × r + d × c/100 × p/100 × r plus the hero's own addition; `mainHero`
    // tells a main hero's id from an ally's.
    static double DamagePerSecond(double damage, double rate, double critDamage, double critChance, bool mainHero,
                                  int charID);
    // One evolution stage: its coins per level and its top level.
    struct Stage {
        int goldLvUp = 0;
        int maxLevel = 0;
    };
    // Σ over the stages up to `evolution` (1-based) of Σ e = 2 … L of
    // goldLvUp × e + (e / 10) × 1000; L is the stage's top level, the hero's
    // level in its current stage.
    static int64_t HeroCoins(const std::vector<Stage>& stages, int evolution, int level);
    // Σ b = 2 … level of b × goldUpgrade.
    static int64_t SkillCoins(int level, int goldUpgrade);
    // The ".#" form: plain digits, 0 as an empty text.
    static std::string Digits(int64_t v) { return v == 0 ? std::string() : std::to_string(v); }

    void Show(double dps, int64_t heroCoins, int64_t skillCoins);
};

}  // namespace quorvel::screens
