#pragma once
// An audio backend that plays nothing and records what would have played, for
// headless runs and tests.
//
// One-shot voices end at once (IsPlaying is false right after Play); looping
// voices play until stopped. Music plays until stopped, or until a test calls
// FinishMusic() to stand for the end of a track that does not loop.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct PlayedSound {
        std::string name;
        float volume = 1;
        float pan = 0;
        bool loop = false;
    };
    struct PlayedMusic {
        std::string name;
        float volume = 1;
        bool loop = false;
    };

    std::string_view Name() const override { return "silent"; }
    bool LoadClip(const std::string& name, const std::filesystem::path& file, std::string& error) override;
    VoiceId Play(const std::string& name, float volume, float pan, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    bool PlayMusic(const std::string& name, const std::filesystem::path& file, float volume, bool loop,
                   std::string& error) override;
    void StopMusic() override { musicState_ = MusicState::Stopped; }
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    MusicState musicState() const override { return musicState_; }

    // What was asked for, in order.
    const std::vector<PlayedSound>& sounds() const { return sounds_; }
    const std::vector<PlayedMusic>& musicStarts() const { return musicStarts_; }
    std::vector<std::string> soundNames() const;
    float masterVolume() const { return masterVolume_; }
    float musicVolume() const { return musicVolume_; }
    // The music last started (empty before any).
    const std::string& currentMusic() const { return currentMusic_; }
    bool IsLoaded(const std::string& name) const { return loaded_.count(name) > 0; }
    // The current voice volume of a voice still playing (0 when none).
    float VoiceVolume(VoiceId voice) const;

    // The current music track reaches its end: a looping one starts over, a
    // single play stops.
    void FinishMusic();
    void ClearRecords();

private:
    std::set<std::string> loaded_;
    std::vector<PlayedSound> sounds_;
    std::vector<PlayedMusic> musicStarts_;
    std::map<VoiceId, float> looping_;  // voice -> volume
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
    float musicVolume_ = 1;
    bool musicLoop_ = false;
    std::string currentMusic_;
    MusicState musicState_ = MusicState::Stopped;
};

}  // namespace engine
