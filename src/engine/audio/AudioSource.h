#pragma once
// A sound source on an object: one clip it plays and stops, optionally
// looping, positioned at the object, or started each time it is enabled.
// Disabling or destroying the object stops it.
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // sound name, see AudioManager
    float volume = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    bool spatial = false;  // pan and fade by the object's position
    bool mute = false;     // a muted source plays nothing

    void Play();
    void Stop();
    bool isPlaying() const;
    // Changes the volume, also of the voice already playing.
    void SetVolume(float value);
    VoiceId voice() const { return voice_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceId voice_ = 0;
};

}  // namespace engine
