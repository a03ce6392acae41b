#pragma once
// The boss-hunter fight's templates: the four hunter bosses ("BossHunter21"
// to "BossHunter24", the boss-hunter list of the enemy templates), the big
// fireball, the summon egg and the effects.
#include <string>

namespace quorvel::bossmodes {

namespace templates {
inline constexpr const char* kBigFireBall = "HunterBigFireBall";
inline constexpr const char* kFireballBurst = "HunterFireballBurst";
inline constexpr const char* kEvolution = "HunterEvolution";
inline constexpr const char* kHunterEgg = "HunterEgg";
inline std::string HunterTemplate(int bossID) { return "BossHunter" + std::to_string(bossID); }
}  // namespace templates

// The hunter bosses' ids, in the order of the boss list.
inline constexpr int kHunterIds[] = {21, 22, 23, 24};

// The art of the fight's effects ("skeletons/hunters/fx/<name>").
std::string HunterFx(const std::string& name);

void RegisterHunterTemplates();

}  // namespace quorvel::bossmodes
