/*
 * Plays clips and music through SDL_mixer. Open starts the SDL audio subsystem and then the
 * device, and the destructor undoes both in reverse. Clips must be loaded by name before Play,
 * which picks a free channel and notes the new voice id for it; later calls turn the id back into
 * a channel through ChannelOf. Music has one stream, loaded at its first play and cached by name.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds to the nearest step and clamps first: 0.5 gives 64 of 128, and 1.7 counts as 1.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Missing OGG support does not fail Open; the flag only decides whether Mix_Quit is due later.
    const bool ogg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        if (ogg) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->oggReady_ = ogg;
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback halts before the chunks and music are freed, because the mixer reads their memory
    // while it plays them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [name, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    if (oggReady_) Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::LoadClip(const std::string& name, const std::filesystem::path& file, std::string& error) {
    if (chunks_.count(name)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    chunks_[name] = chunk;
    return true;
}

VoiceId MixerAudioBackend::Play(const std::string& name, float volume, float pan, bool loop) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return 0;
    // With all channels busy this gives -1 and the new sound is dropped, rather than cutting off
    // an older one.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kVoices) return 0;
    // Volume and pan go on the channel before it starts, so that no sample
    // plays at the wrong level.
    Mix_Volume(channel, ToMixVolume(volume));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 gives 255 on
    // both.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the effect
    if (Mix_PlayChannel(channel, it->second, loop ? -1 : 0) < 0) return 0;
    const VoiceId id = nextVoice_++;
    // After a wrap the count skips 0, which stands for "no voice".
    if (nextVoice_ == 0) nextVoice_ = 1;
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int c = 0; c < kVoices; ++c) {
        // An entry stays after its clip has ended, so the mixer is asked whether the channel still
        // plays.
        if (channelVoice_[static_cast<size_t>(c)] == voice) return Mix_Playing(c) ? c : -1;
    }
    return -1;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

void MixerAudioBackend::StopAll() { Mix_HaltChannel(-1); }

bool MixerAudioBackend::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void MixerAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, ToMixVolume(volume));
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(ToMixVolume(masterVolume_));
    // The mixer's master volume acts on channels only, so the music level has to be multiplied by
    // it separately.
    ApplyMusicVolume();
}

void MixerAudioBackend::ApplyMusicVolume() { Mix_VolumeMusic(ToMixVolume(musicVolume_ * masterVolume_)); }

bool MixerAudioBackend::PlayMusic(const std::string& name, const std::filesystem::path& file, float volume, bool loop,
                                  std::string& error) {
    Mix_Music* music = nullptr;
    if (auto it = music_.find(name); it != music_.end()) {
        music = it->second;
    } else {
        music = Mix_LoadMUS(file.string().c_str());
        if (!music) {
            error = Mix_GetError();
            return false;
        }
        music_[name] = music;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
    // Music counts total plays, so 1 is a single play, while Mix_PlayChannel counts extra repeats
    // and takes 0 for that.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void MixerAudioBackend::StopMusic() { Mix_HaltMusic(); }

void MixerAudioBackend::PauseMusic() {
    if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void MixerAudioBackend::ResumeMusic() { Mix_ResumeMusic(); }

void MixerAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

MusicState MixerAudioBackend::musicState() const {
    // Paused music still counts as playing for the mixer, so the pause is asked about separately.
    if (!Mix_PlayingMusic()) return MusicState::Stopped;
    return Mix_PausedMusic() ? MusicState::Paused : MusicState::Playing;
}

}  // namespace engine
