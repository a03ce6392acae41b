/*
 * Plays one clip through the shared AudioManager and keeps the id of the voice it started, so that
 * later stops, volume changes and queries reach that voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioManager.h"

namespace engine {

void AudioSource::Play() {
    // Comes before the checks, so that playing a muted or clipless source still ends its old
    // voice.
    Stop();
    if (mute || clip.empty()) return;
    AudioManager& audio = AudioManager::Shared();
    voice_ = spatial ? audio.PlaySoundAtPoint(clip, transform().position(), volume, loop)
                     : audio.PlaySound(clip, volume, loop);
}

void AudioSource::Stop() {
    if (voice_ != 0) AudioManager::Shared().StopVoice(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioManager::Shared().IsVoicePlaying(voice_); }

void AudioSource::SetVolume(float value) {
    volume = value;
    if (voice_ != 0) AudioManager::Shared().SetVoiceVolume(voice_, value);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
