/*
 * Gives RegisterBattleTemplates an empty body, so calling it changes nothing.
 */
#include "heroes/HeroTemplates.h"

namespace quorvel::heroes {

void RegisterBattleTemplates() {}

}  // namespace quorvel::heroes
