#pragma once
// The device under the audio manager: loaded clips, voices playing them and
// one music stream. Two kinds exist: MixerAudioBackend (SDL_mixer, a real
// device) and SilentAudioBackend (plays nothing, records what would have
// played). The game never talks to a backend directly; it goes through
// engine::AudioManager, which resolves names to files and applies the
// listener's volume and position.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A voice is one playing clip. 0 is "no voice" (nothing played).
using VoiceId = std::uint32_t;

enum class MusicState { Stopped, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "silent" or "mixer".
    virtual std::string_view Name() const = 0;

    // Loads the sound file at `file` (WAV or OGG) under `name`. False (and
    // `error` set) when the file cannot be decoded.
    virtual bool LoadClip(const std::string& name, const std::filesystem::path& file, std::string& error) = 0;

    // Plays a loaded clip at `volume` (0..1) panned by `pan` (-1 left, 0
    // centre, 1 right); `loop` repeats it until stopped. Gives 0 when nothing
    // could be played (no free voice, clip not loaded).
    virtual VoiceId Play(const std::string& name, float volume, float pan, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;

    // The listener's volume over every voice and the music (0..1).
    virtual void SetMasterVolume(float volume) = 0;

    // The one music stream: `file` streams from disk; `loop` repeats it
    // seamlessly until stopped, otherwise it plays once and stops.
    virtual bool PlayMusic(const std::string& name, const std::filesystem::path& file, float volume, bool loop,
                           std::string& error) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual MusicState musicState() const = 0;
};

}  // namespace engine
