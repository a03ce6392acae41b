/*
 * Hands the start-up wiring to WireServices; callers include nothing else.
 */
#include "app/GameStartUp.h"

#include "app/Wiring.h"

namespace quorvel::app {

void GameStartUp::Install() { WireServices(); }

}  // namespace quorvel::app
