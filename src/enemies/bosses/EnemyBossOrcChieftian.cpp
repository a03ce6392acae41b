/*
 * Plays the sounds of the shared chieftain moves at the boss's own transform.
 */
#include "enemies/bosses/EnemyBossOrcChieftian.h"

#include "shell/SoundManager.h"

namespace quorvel::enemies {

void EnemyBossOrcChieftian::Voice(const std::string& sound) {
    if (!sound.empty()) shell::SoundManager::GetInstance()->PlaySoundAtPoint(sound, &transform(), 1);
}

}  // namespace quorvel::enemies
