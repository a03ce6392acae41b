#pragma once
// Music playlists on one controller object, which the game finds by the
// object's name. A playlist is a list of music tracks (names as for
// AudioManager::PlayMusic) played in order; a looping playlist starts over
// after its last track, and a playlist of one looping track repeats it
// without a gap.
//
// Only one music stream exists: starting a playlist takes it over from any
// other controller, which then counts as stopped.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioManager.h"

namespace engine {

class PlaylistController : public Component {
public:
    struct Playlist {
        std::string name;
        std::vector<std::string> tracks;
        bool loop = true;
    };

    // The controller on the active object of that name, or nullptr.
    static PlaylistController* FindByName(const std::string& objectName);
    // Stops every controller of the loaded scenes.
    static void StopAllPlaylists();

    void AddPlaylist(std::string name, std::vector<std::string> tracks, bool loop = true);
    bool HasPlaylist(const std::string& name) const;

    // Starts a playlist from its first track, at the controller's volume.
    // An unknown name logs "PlaylistController: no playlist named '<name>'"
    // and changes nothing.
    bool StartPlaylist(const std::string& name);
    void StopPlaylist();
    void PausePlaylist();
    void ResumePlaylist();
    void SetVolume(float value);
    float volume() const { return volume_; }

    // The playlist last started (kept after a stop), its track index, and the
    // state of this controller's music.
    const std::string& currentPlaylist() const { return current_; }
    int currentTrack() const { return track_; }
    bool isPlaying() const;
    bool isPaused() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const Playlist* Find(const std::string& name) const;
    bool StartTrack();
    bool OwnsStream() const;

    std::vector<Playlist> playlists_;
    std::string current_;
    int track_ = 0;
    float volume_ = 1.0f;
    bool active_ = false;  // started and not stopped
    AudioManager::MusicTicket ticket_ = 0;
};

}  // namespace engine
