/*
 * Turns hero ids into template names and fills the battle's template holder from the same arrays,
 * plus the hit spark.
 */
#include "heroes/HeroTemplateNames.h"

#include "data/PrefabsInGame.h"

namespace quorvel::heroes {

std::string MainHeroTemplate(int charID) {
    // Id 1 reads index 0; with four names, ids 0 and 5 both give an empty string.
    return charID >= 1 && charID <= static_cast<int>(kMainHeroTemplates.size()) ? kMainHeroTemplates[charID - 1] : "";
}

std::string AllyTemplate(int charID) {
    return charID >= 1 && charID <= static_cast<int>(kAllyTemplates.size()) ? kAllyTemplates[charID - 1] : "";
}

void FillPrefabsInGame(PrefabsInGame& prefabs) {
    // Each part is checked by itself, so names set earlier survive.
    if (prefabs.prefabsMainHero.empty())
        prefabs.prefabsMainHero.assign(kMainHeroTemplates.begin(), kMainHeroTemplates.end());
    if (prefabs.prefabsSupport.empty()) prefabs.prefabsSupport.assign(kAllyTemplates.begin(), kAllyTemplates.end());
    if (prefabs.prefabsEnemyHitBlood.empty()) prefabs.prefabsEnemyHitBlood = kHitBloodTemplate;
}

}  // namespace quorvel::heroes
