/*
 * Turns sound and track names into files and passes them, with cleaned-up volumes, to the current
 * backend. Sounds go through EnsureClip, which loads a clip once and remembers the outcome, while
 * music is resolved again on each start. UseBackend is the single place where the backend changes
 * after construction; it also resets what was remembered about the old one. backend_ is never left
 * null between calls, so the methods use it unchecked.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr const char* kAudioFolder = "audio/";

// std::clamp would hand NaN straight back, so it is turned into silence first.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioManager& AudioManager::Shared() {
    static AudioManager manager;
    return manager;
}

AudioManager::AudioManager() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioManager::~AudioManager() = default;

bool AudioManager::OpenDevice() {
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(error);
    if (!mixer) {
        Log::Warning("Audio: no audio device (" + error + "); sound is silent");
        UseSilent();
        return false;
    }
    UseBackend(std::move(mixer));
    return true;
}

SilentAudioBackend& AudioManager::UseSilent() {
    auto silentBackend = std::make_unique<SilentAudioBackend>();
    // Taken before the move, this reference stays valid until the backend is next replaced.
    SilentAudioBackend& ref = *silentBackend;
    UseBackend(std::move(silentBackend));
    return ref;
}

void AudioManager::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // The old device goes first: SDL_mixer can be open only once.
    backend_.reset();
    // A null argument means silence, which keeps backend_ usable.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Loaded clips belonged to the old backend, so each name must be loaded again; missing names
    // may also warn again.
    clips_.clear();
    warnedMusic_.clear();
    musicTicket_ = 0;
    // The new backend has not been told the volume set earlier.
    backend_->SetMasterVolume(listenerVolume_);
}

SilentAudioBackend* AudioManager::silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

bool AudioManager::Resolve(const std::string& name, std::filesystem::path& file) {
    if (name.empty()) return false;
    file = Resources::ResolveWith(kAudioFolder + name, {".ogg", ".wav"});
    return !file.empty();
}

// Failures are remembered too, so a missing or broken sound costs one lookup and one warning. A
// file added later goes unnoticed until UseBackend clears the map.
bool AudioManager::EnsureClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::filesystem::path file;
    bool ok = false;
    if (!Resolve(name, file)) {
        Log::Warning("Audio: no sound named '" + name + "'");
    } else {
        std::string error;
        ok = backend_->LoadClip(name, file, error);
        if (!ok) Log::Warning("Audio: cannot load sound '" + name + "': " + error);
    }
    clips_[name] = ok;
    return ok;
}

bool AudioManager::HasSound(const std::string& name) { return EnsureClip(name); }

VoiceId AudioManager::PlaySound(const std::string& name, float volume, bool loop) {
    if (!EnsureClip(name)) return 0;
    return backend_->Play(name, Clamp01(volume), 0.0f, loop);
}

void AudioManager::SpatialGainAndPan(Vector3 worldPosition, float& gain, float& pan) const {
    Vector3 listener;
    float unitsPerWorld = 1;
    if (listenerPosition_) {
        listener = *listenerPosition_;
    } else if (Camera* camera = Engine::Current() ? Camera::main() : nullptr) {
        listener = camera->transform().position();
    } else {
        listener = {540, 960, 0};  // the canvas centre
        // Brings canvas pixels to world units: x = 1080 is 540 pixels from the centre, or 5.4
        // units, which pans 0.5 at the default width of 10.8.
        unitsPerWorld = 0.01f;
    }
    const float dx = (worldPosition.x - listener.x) * unitsPerWorld;
    const float dy = (worldPosition.y - listener.y) * unitsPerWorld;
    // A width of zero or less centres the sound and avoids dividing by zero.
    pan = spatial_.panWidth > 0 ? std::clamp(dx / spatial_.panWidth, -1.0f, 1.0f) : 0.0f;
    if (std::isnan(pan)) pan = 0;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Negated so that a NaN distance lands here and becomes silent instead of reaching the fade
    // below.
    if (!(distance > spatial_.minDistance)) {
        gain = std::isnan(distance) ? 0.0f : 1.0f;
    } else if (distance >= spatial_.maxDistance) {
        gain = 0.0f;
    } else {
        // The distance lies strictly between the two limits here, so the divisor is above zero.
        // With the defaults, 26 units gives 1 - 14 / 28 = 0.5.
        gain = 1.0f - (distance - spatial_.minDistance) / (spatial_.maxDistance - spatial_.minDistance);
    }
}

VoiceId AudioManager::PlaySoundAtPoint(const std::string& name, Vector3 worldPosition, float volume, bool loop) {
    if (!EnsureClip(name)) return 0;
    float gain = 1, pan = 0;
    SpatialGainAndPan(worldPosition, gain, pan);
    // Gain and pan are fixed when the sound starts; a listener that moves later does not change
    // them here.
    return backend_->Play(name, Clamp01(volume) * gain, pan, loop);
}

void AudioManager::StopVoice(VoiceId voice) {
    // Voice 0 is ignored, so the result of a failed play can be passed in unchecked.
    if (voice != 0) backend_->Stop(voice);
}

bool AudioManager::IsVoicePlaying(VoiceId voice) const { return voice != 0 && backend_->IsPlaying(voice); }

void AudioManager::SetVoiceVolume(VoiceId voice, float volume) {
    if (voice != 0) backend_->SetVoiceVolume(voice, Clamp01(volume));
}

void AudioManager::StopAllSounds() { backend_->StopAll(); }

void AudioManager::SetListenerVolume(float volume) {
    // Stored as well as applied, so that UseBackend can hand it to the next backend.
    listenerVolume_ = Clamp01(volume);
    backend_->SetMasterVolume(listenerVolume_);
}

// Unlike clips, a failed track is tried again on each call; just the warning is limited to one per
// track. A failure returns 0 and leaves musicTicket_ as it was.
AudioManager::MusicTicket AudioManager::PlayMusic(const std::string& track, float volume, bool loop) {
    std::filesystem::path file;
    if (!Resolve(track, file)) {
        if (!warnedMusic_[track]) Log::Warning("Audio: no music named '" + track + "'");
        warnedMusic_[track] = true;
        return 0;
    }
    std::string error;
    if (!backend_->PlayMusic(track, file, Clamp01(volume), loop, error)) {
        if (!warnedMusic_[track]) Log::Warning("Audio: cannot play music '" + track + "': " + error);
        warnedMusic_[track] = true;
        return 0;
    }
    // Incremented before it is returned, so the first ticket is 1 and 0 stays free to mean
    // failure.
    return ++musicTicket_;
}

// The ticket does not change on a stop, so a matching ticket alone does not mean that music is
// playing; musicState() tells that.
void AudioManager::StopMusic() { backend_->StopMusic(); }

void AudioManager::PauseMusic() { backend_->PauseMusic(); }

void AudioManager::ResumeMusic() { backend_->ResumeMusic(); }

void AudioManager::SetMusicVolume(float volume) { backend_->SetMusicVolume(Clamp01(volume)); }

MusicState AudioManager::musicState() const { return backend_->musicState(); }

}  // namespace engine
