/*
 * Turns a hero into damage and coin readouts. SetHeroData wraps the hero in fresh HeroData for its
 * combat values, runs the static formulas on them and on the hero's stages and skills, and passes
 * the totals to Show. The formulas keep no state, so they can be called without a component.
 */
#include "screens/devtools/HeroDebugInfo.h"

namespace quorvel::screens {

double HeroDebugInfo::DamagePerSecond(double d, double r, double c, double p, bool mainHero, int charID) {
    // With d = 100, r = 2, c = 50 and p = 20 this is 200 + 20 = 220. The additions below build on
    // d × r alone, without the critical part: main hero 3 gains 600 and reaches 820. Ids not
    // listed gain nothing.
    double dps = d * r + d * c / 100.0 * p / 100.0 * r;
    if (mainHero) {
        if (charID == 3)
            dps += 3 * d * r;
        else if (charID == 2)
            dps += d * r;
        else if (charID == 1)
            dps += d * r / 4;
    } else {
        if (charID == 5)
            dps += 2 * d * r;
        else if (charID == 6 || charID == 7)
            dps += 3 * d * r;
        else if (charID == 8)
            dps += 0.25 * d * r;
    }
    return dps;
}

int64_t HeroDebugInfo::HeroCoins(const std::vector<Stage>& stages, int evolution, int level) {
    int64_t sum = 0;
    for (int s = 0; s < evolution && s < static_cast<int>(stages.size()); ++s) {
        // Stages already passed count up to their top level, the current one only up to `level`.
        // With stages {100, 10} and {200, 20}, evolution 2 and level 3, the sum is 6400 + 1000 =
        // 7400.
        const int top = s + 1 == evolution ? level : stages[static_cast<size_t>(s)].maxLevel;
        // Level 1 costs nothing. The integer division adds 1000 for levels 10 to 19, 2000 for 20
        // to 29, and nothing below 10.
        for (int e = 2; e <= top; ++e)
            sum += static_cast<int64_t>(stages[static_cast<size_t>(s)].goldLvUp) * e + (e / 10) * 1000;
    }
    return sum;
}

int64_t HeroDebugInfo::SkillCoins(int level, int goldUpgrade) {
    int64_t sum = 0;
    // Level 4 at 50 costs (2 + 3 + 4) × 50 = 450; level 1 or lower costs 0.
    for (int b = 2; b <= level; ++b) sum += static_cast<int64_t>(b) * goldUpgrade;
    return sum;
}

void HeroDebugInfo::SetHeroData(const std::shared_ptr<data::CharacterModel>& hero) {
    if (!hero) return;
    curHero = hero;
    _heroData = std::make_shared<data::HeroData>();
    if (hero->isSupport)
        _heroData->SetAlliesHeroModel(hero);
    else
        _heroData->SetHeroModel(hero);
    const double dps =
        DamagePerSecond(_heroData->GetHeroDamage(), _heroData->GetHeroAtkRate(), _heroData->GetHeroCrit(),
                        _heroData->GetHeroCritRate(), !hero->isSupport, hero->charID);
    std::vector<Stage> stages;
    for (const auto& e : hero->evolutionList) stages.push_back({e.goldLvUp, e.maxLevel});
    const int64_t heroCoins = HeroCoins(stages, hero->evolutionLevel, hero->level);
    int64_t skillCoins = 0;
    engine::ui::Text* skillLabels[] = {lblUpgradeSkill1.get(), lblUpgradeSkill2.get(), lblUpgradeSkill3.get()};
    for (size_t k = 0; k < 3; ++k) {
        // Allies, short skill lists and null entries all give no skill, which counts as 0 coins
        // and an empty label.
        const auto* skill = !hero->isSupport && k < hero->skillList.size() ? hero->skillList[k].get() : nullptr;
        const int64_t coins = skill ? SkillCoins(skill->level, skill->goldUpgrade) : 0;
        skillCoins += coins;
        if (skillLabels[k]) {
            skillLabels[k]->gameObject()->SetActive(!hero->isSupport);
            skillLabels[k]->text = Digits(coins);
        }
    }
    Show(dps, heroCoins, skillCoins);
}

void HeroDebugInfo::Show(double dps, int64_t heroCoins, int64_t skillCoins) {
    // The cast drops the fraction, so 220.9 reads "220/s". Zero damage still reads "0/s", while
    // zero coins leave their label empty.
    if (auto* t = lblDamages.get()) t->text = std::to_string(static_cast<int64_t>(dps)) + "/s";
    if (auto* t = lblUpgradeHeroCoins.get()) t->text = Digits(heroCoins);
    if (auto* t = lblCoinsUsed.get()) t->text = Digits(heroCoins + skillCoins);
}

}  // namespace quorvel::screens
