/*
 * Gathers the registration of the boss hunter scene, boss scene and PvP templates into one call.
 */
#include "bossmodes/BossModes.h"

#include "bossmodes/fight/BossHunterScene.h"
#include "bossmodes/lobby/BossScene.h"
#include "bossmodes/pvp/BossPvpTemplates.h"

namespace quorvel::bossmodes {

void RegisterBossModesScenes() {
    RegisterBossHunterScene();
    RegisterBossScene();
    RegisterBossPvpTemplates();
}

}  // namespace quorvel::bossmodes
