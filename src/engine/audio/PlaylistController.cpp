/*
 * Runs named track lists over the single music stream of AudioManager. StartPlaylist picks a list
 * and StartTrack plays its current track, keeping the ticket the manager gives back. OwnsStream
 * compares that ticket with the manager's current one, and the stop, pause, resume and volume
 * calls touch the music only while they match. Update has to run regularly, since it is what
 * notices a finished track and moves to the next.
 */
#include "engine/audio/PlaylistController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

PlaylistController* PlaylistController::FindByName(const std::string& objectName) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject* object = engine->Find(objectName);
    return object ? object->GetComponent<PlaylistController>() : nullptr;
}

void PlaylistController::StopAllPlaylists() {
    if (Engine* engine = Engine::Current()) {
        for (PlaylistController* c : engine->FindObjectsOfType<PlaylistController>(true)) c->StopPlaylist();
    }
}

void PlaylistController::AddPlaylist(std::string name, std::vector<std::string> tracks, bool loop) {
    for (Playlist& p : playlists_) {
        // A known name is replaced in place, which keeps names unique. Tracks are looked up by
        // name at each start, so a change to the playlist being played takes effect from the next
        // track.
        if (p.name == name) {
            p.tracks = std::move(tracks);
            p.loop = loop;
            return;
        }
    }
    playlists_.push_back({std::move(name), std::move(tracks), loop});
}

const PlaylistController::Playlist* PlaylistController::Find(const std::string& name) const {
    for (const Playlist& p : playlists_)
        if (p.name == name) return &p;
    return nullptr;
}

bool PlaylistController::HasPlaylist(const std::string& name) const { return Find(name) != nullptr; }

bool PlaylistController::OwnsStream() const {
    return active_ && ticket_ != 0 && AudioManager::Shared().musicTicket() == ticket_;
}

bool PlaylistController::StartTrack() {
    const Playlist* p = Find(current_);
    if (!p || track_ < 0 || track_ >= static_cast<int>(p->tracks.size())) return false;
    // A single looping track is repeated by the backend, so its state never becomes Stopped and
    // Update has nothing to advance.
    const bool repeatOne = p->loop && p->tracks.size() == 1;
    ticket_ = AudioManager::Shared().PlayMusic(p->tracks[static_cast<size_t>(track_)], volume_, repeatOne);
    return ticket_ != 0;
}

bool PlaylistController::StartPlaylist(const std::string& name) {
    const Playlist* p = Find(name);
    if (!p) {
        Log::Warning("PlaylistController: no playlist named '" + name + "'");
        return false;
    }
    // Comes after the name check, so an unknown name leaves the current music playing. Music
    // started by others is not stopped here.
    if (OwnsStream()) AudioManager::Shared().StopMusic();
    current_ = name;
    track_ = 0;
    // An empty playlist becomes the current one but is not active, and the call gives false.
    active_ = !p->tracks.empty();
    if (active_ && !StartTrack()) {
        // A missing track: try the others once, in order.
        const int count = static_cast<int>(p->tracks.size());
        bool started = false;
        // Begins at 1 because track 0 has just failed; track_ ends on the track that started.
        for (int i = 1; i < count && !started; ++i) {
            track_ = i;
            started = StartTrack();
        }
        active_ = started;
    }
    return active_;
}

void PlaylistController::StopPlaylist() {
    if (OwnsStream()) AudioManager::Shared().StopMusic();
    active_ = false;
}

void PlaylistController::PausePlaylist() {
    if (OwnsStream()) AudioManager::Shared().PauseMusic();
}

void PlaylistController::ResumePlaylist() {
    if (OwnsStream()) AudioManager::Shared().ResumeMusic();
}

void PlaylistController::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    if (OwnsStream()) AudioManager::Shared().SetMusicVolume(volume_);
}

bool PlaylistController::isPlaying() const {
    return OwnsStream() && AudioManager::Shared().musicState() == MusicState::Playing;
}

bool PlaylistController::isPaused() const {
    return OwnsStream() && AudioManager::Shared().musicState() == MusicState::Paused;
}

void PlaylistController::Update() {
    if (!active_) return;
    if (!OwnsStream()) {  // another controller took the stream
        active_ = false;
        return;
    }
    // A paused track returns here too, so pausing never skips ahead.
    if (AudioManager::Shared().musicState() != MusicState::Stopped) return;
    // The track ended: on to the next one.
    const Playlist* p = Find(current_);
    if (!p || p->tracks.empty()) {
        active_ = false;
        return;
    }
    const int count = static_cast<int>(p->tracks.size());
    // At most one try per track, or a looping playlist whose files are all missing would spin
    // forever. With three looping tracks and track 2 just ended, the tries are 0, 1 and 2.
    for (int tries = 0; tries < count; ++tries) {
        ++track_;
        if (track_ >= count) {
            if (!p->loop) {
                active_ = false;
                return;
            }
            track_ = 0;
        }
        if (StartTrack()) return;
    }
    active_ = false;
}

void PlaylistController::OnDestroy() { StopPlaylist(); }

}  // namespace engine
