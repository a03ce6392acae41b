/*
 * Puts the shared AudioManager on a device or on silence at construction, and on silence at
 * destruction.
 */
#include "engine/audio/AudioSession.h"

#include "engine/audio/AudioManager.h"

namespace engine {

AudioSession::AudioSession(bool headless) {
    if (headless)
        AudioManager::Shared().UseSilent();
    else
        AudioManager::Shared().OpenDevice();
}

AudioSession::~AudioSession() { AudioManager::Shared().UseSilent(); }

}  // namespace engine
