/*
 * Gathers the registrations of the fight scene, the lobby scene and the PvP templates behind one
 * call.
 */
#include "bossmodes/scenes/BossModes.h"

#include "bossmodes/scenes/BossHunterScene.h"
#include "bossmodes/scenes/BossPvpTemplates.h"
#include "bossmodes/scenes/BossScene.h"

namespace quorvel::bossmodes {

void RegisterBossModesScenes() {
    RegisterBossHunterScene();
    RegisterBossScene();
    RegisterBossPvpTemplates();
}

}  // namespace quorvel::bossmodes
