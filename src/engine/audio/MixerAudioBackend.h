#pragma once
// The audio backend on a real device through SDL_mixer: 32 voices (mixer
// channels) for clips, one streamed music track.
//
// Voice ids are handed out fresh for every play; a channel that has been
// reused for another clip no longer answers to the old id.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kVoices = 32;

    // Opens the default audio device. Gives nullptr and sets `error` when
    // there is none (the caller falls back to the silent backend).
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "mixer"; }
    bool LoadClip(const std::string& name, const std::filesystem::path& file, std::string& error) override;
    VoiceId Play(const std::string& name, float volume, float pan, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    bool PlayMusic(const std::string& name, const std::filesystem::path& file, float volume, bool loop,
                   std::string& error) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    MusicState musicState() const override;

private:
    MixerAudioBackend() = default;
    int ChannelOf(VoiceId voice) const;  // -1 when the voice is gone
    void ApplyMusicVolume();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::vector<VoiceId> channelVoice_ = std::vector<VoiceId>(kVoices, 0);
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
    float musicVolume_ = 1;
    bool oggReady_ = false;
};

}  // namespace engine
