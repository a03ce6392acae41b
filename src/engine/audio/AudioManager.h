#pragma once
// The audio manager: sounds by name, positioned sounds, the music stream and
// the listener.
//
// A sound's name is its resource path under "audio/" without extension
// ("button_click" is assets/audio/button_click.wav or .ogg, "music/home" is
// assets/audio/music/home.wav). Clips load on first use and stay loaded. A
// name without a file plays nothing and logs one warning the first time:
//   "Audio: no sound named '<name>'"
//
// Positioned sounds are panned by the x distance to the listener (full pan at
// `panWidth` units) and fade from full volume at `minDistance` to silence at
// `maxDistance`. The listener is the main camera (world units); without a
// camera the world is the canvas, and the listener is the canvas centre with
// 100 canvas pixels to a unit (the default camera's scale). A listener
// position set by hand overrides both.
//
// The listener volume (0..1) scales every voice and the music; ads set it to
// 0 while they show and back to 1.
//
// Until a device is opened the manager runs on a SilentAudioBackend. Main
// thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend;

class AudioManager {
public:
    struct Spatial {
        float panWidth = 10.8f;  // a sound at the screen's edge pans half way
        float minDistance = 12.0f;
        float maxDistance = 40.0f;
    };

    static AudioManager& Shared();

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Opens the SDL_mixer device. Without one, logs the warning
    // "Audio: no audio device (<reason>); sound is silent" and stays silent.
    bool OpenDevice();
    // Closes any device and switches to a fresh silent backend (returned,
    // for tests to read what would have played).
    SilentAudioBackend& UseSilent();
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The silent backend in use, or nullptr on a real device.
    SilentAudioBackend* silent();

    // True when a clip of that name exists (loads it).
    bool HasSound(const std::string& name);

    // Fire and forget; the voice is returned for sources that stop it.
    VoiceId PlaySound(const std::string& name, float volume = 1.0f, bool loop = false);
    VoiceId PlaySoundAtPoint(const std::string& name, Vector3 worldPosition, float volume = 1.0f, bool loop = false);
    void StopVoice(VoiceId voice);
    bool IsVoicePlaying(VoiceId voice) const;
    void SetVoiceVolume(VoiceId voice, float volume);
    void StopAllSounds();

    // The gain and pan a sound at `worldPosition` gets.
    void SpatialGainAndPan(Vector3 worldPosition, float& gain, float& pan) const;

    void SetListenerPosition(Vector3 position) { listenerPosition_ = position; }
    void ClearListenerPosition() { listenerPosition_.reset(); }
    Spatial& spatial() { return spatial_; }
    void SetListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // Music. Every start gets a new ticket, so a playlist can tell whether
    // the stream is still its own.
    using MusicTicket = std::uint64_t;
    MusicTicket PlayMusic(const std::string& track, float volume, bool loop);  // 0: nothing started
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(float volume);
    MusicState musicState() const;
    MusicTicket musicTicket() const { return musicTicket_; }

private:
    bool Resolve(const std::string& name, std::filesystem::path& file);
    bool EnsureClip(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, bool> clips_;  // name -> loaded (false: missing or broken)
    std::map<std::string, bool> warnedMusic_;
    std::optional<Vector3> listenerPosition_;
    Spatial spatial_;
    float listenerVolume_ = 1.0f;
    MusicTicket musicTicket_ = 0;
};

}  // namespace engine
