#pragma once
// The laser look of the boss-hunter bosses: the same beams as the golem's.
#include "enemies/projectiles/BossGolemSkill.h"

namespace quorvel::enemies {

class BossSkillLaser : public BossGolemSkill {};

}  // namespace quorvel::enemies
