/*
 * Stands in for a device by keeping records: Play and PlayMusic append to lists that can be read
 * back, and no sound is made. Only looping voices are kept in a map, where being present means
 * playing. Music is a small state machine that changes through calls alone, as no time passes
 * here.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

bool SilentAudioBackend::LoadClip(const std::string& name, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The file must exist even though it is not read, so a missing one fails in headless runs too.
    // The error code form reports trouble as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file " + file.string();
        return false;
    }
    loaded_.insert(name);
    return true;
}

VoiceId SilentAudioBackend::Play(const std::string& name, float volume, float pan, bool loop) {
    if (!loaded_.count(name)) return 0;
    sounds_.push_back({name, volume, pan, loop});
    const VoiceId id = nextVoice_++;
    // A one-shot still gets a nonzero id, which tells the caller that it started.
    if (loop) looping_[id] = volume;
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { looping_.erase(voice); }

void SilentAudioBackend::StopAll() { looping_.clear(); }

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return looping_.count(voice) > 0; }

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    // Looks the voice up first, since inserting an entry would make a stopped voice count as
    // playing.
    if (auto it = looping_.find(voice); it != looping_.end()) it->second = volume;
}

float SilentAudioBackend::VoiceVolume(VoiceId voice) const {
    auto it = looping_.find(voice);
    return it == looping_.end() ? 0.0f : it->second;
}

bool SilentAudioBackend::PlayMusic(const std::string& name, const std::filesystem::path& file, float volume, bool loop,
                                   std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file " + file.string();
        return false;
    }
    musicStarts_.push_back({name, volume, loop});
    currentMusic_ = name;
    musicVolume_ = volume;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    return true;
}

void SilentAudioBackend::PauseMusic() {
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void SilentAudioBackend::ResumeMusic() {
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

std::vector<std::string> SilentAudioBackend::soundNames() const {
    std::vector<std::string> out;
    for (const auto& s : sounds_) out.push_back(s.name);
    return out;
}

void SilentAudioBackend::FinishMusic() {
    // Paused music that does not loop is stopped as well.
    if (musicState_ != MusicState::Stopped && !musicLoop_) musicState_ = MusicState::Stopped;
}

void SilentAudioBackend::ClearRecords() {
    // Loaded names, looping voices and the music state are kept.
    sounds_.clear();
    musicStarts_.clear();
}

}  // namespace engine
