/*
 * Routes the game's sound effects to the shared AudioManager and its music to a named playlist
 * controller. Two switches, isPlaySound and isPlayMusic, are read from the preferences when the
 * session makes the manager. The effect methods return early while sound is off. For music,
 * isPlayMusicHome records which of the two playlists is current, and the methods that start music
 * rely on it.
 */
#include "shell/SoundManager.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistController.h"

namespace quorvel::shell {
SoundManager* SoundManager::GetInstance() {
    return GameSession::Current().GetOrMake<SoundManager>([] {
        std::shared_ptr<SoundManager> made(new SoundManager());
        const engine::Preferences& prefs = engine::Preferences::Shared();
        // A missing preference defaults to 1, so music and sound start switched on; any stored
        // value other than 1 switches them off.
        made->isPlayMusic = prefs.GetInt(kMusicEnabledKey, 1) == 1;
        made->isPlaySound = prefs.GetInt(kSoundEnabledKey, 1) == 1;
        return made;
    });
}

void SoundManager::PlaySound(const std::string& sound, float volume) {
    if (!isPlaySound) return;
    engine::AudioManager::Shared().PlaySound(sound, volume);
}

// Without a transform the sound plays with no position instead of being dropped.
void SoundManager::PlaySoundAtPoint(const std::string& sound, const engine::Transform* trans, float volume) {
    if (!isPlaySound) return;
    if (trans)
        engine::AudioManager::Shared().PlaySoundAtPoint(sound, trans->position(), volume);
    else
        engine::AudioManager::Shared().PlaySound(sound, volume);
}

void SoundManager::PlayButtonClick() { PlaySound(ButtonClick, 1.0f); }

// Types outside 0 to 2 give null, which the caller takes as no sound to play.
const char* SoundManager::ShotSound(int characterTypes) {
    switch (characterTypes) {
        case 0: return "Seraph";
        case 1: return Hero_01_attack_sfx;
        case 2: return "frostimpact";
        default: return nullptr;
    }
}

void SoundManager::PlaySoundShootOfClass(int characterTypes, const engine::Transform* trans) {
    if (!isPlaySound) return;
    if (const char* sound = ShotSound(characterTypes)) PlaySoundAtPoint(sound, trans, 0.5f);
}

const char* SoundManager::CastleHitSound(int hitCount) {
    // The remainder of a negative number is negative in C++, so 3 is added before the second
    // remainder. For example, -1 becomes 2 and picks CastleHit3, while 4 becomes 1 and picks
    // CastleHit2.
    switch (((hitCount % 3) + 3) % 3) {
        case 0: return CastleHit1;
        case 1: return CastleHit2;
        default: return CastleHit3;
    }
}

void SoundManager::PlaySoundCastleAttack() {
    if (!isPlaySound) return;
    // Counts before choosing, so a count of 0 becomes 1 and plays CastleHit2. Hits while sound is
    // off do not advance the cycle.
    ++numbCastlAttack;
    PlaySound(CastleHitSound(numbCastlAttack), 1.0f);
}

const char* SoundManager::EnemyDieSound(int enemyID) {
    static constexpr const char* kTable[] = {
        GnollDie,       Thorn_Die, TurtleDie, WolfDie,     VultureDie,  GiantSpider,   GargoyleDie,
        FrogDie,        SnakeDie,  GhoulDie,  BanditDie,   HarpydDie,   Shadow_Archer, SandWariordDie,
        LizardRiderDie, GoblinDie, OrcdDie,   OrcRiderDie, OrcRiderDie, GiantBatDie,
    };
    // Ids start at 1: id 1 reads entry 0 and id 20 the last entry. Ids 18 and 19 share one sound.
    // The upper bound must change together with the table.
    if (enemyID < 1 || enemyID > 20) return nullptr;
    return kTable[enemyID - 1];
}

void SoundManager::PlaySoundEnemyDie(int enemyID, const engine::Transform* trans) {
    if (!isPlaySound) return;
    if (const char* sound = EnemyDieSound(enemyID)) PlaySoundAtPoint(sound, trans, 0.5f);
}

// Registers both playlists on a new object that outlives scene changes. Returns null when no
// engine is running.
engine::GameObject* SoundManager::CreatePlaylistController() {
    if (!engine::Engine::Current()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kPlaylistControllerName);
    auto* controller = object->AddComponent<engine::PlaylistController>();
    controller->AddPlaylist(kHomeMusic, {kHomeMusicTrack}, true);
    controller->AddPlaylist(kInGameMusic, {kInGameMusicTrack}, true);
    engine::DontDestroyOnLoad(object);
    return object;
}

// Looks the controller up by name on each call and keeps no pointer, creating one when none is
// found. The result can be null, so callers check it.
engine::PlaylistController* SoundManager::PlaylistController() {
    if (auto* found = engine::PlaylistController::FindByName(kPlaylistControllerName)) return found;
    engine::GameObject* created = CreatePlaylistController();
    return created ? created->GetComponent<engine::PlaylistController>() : nullptr;
}

void SoundManager::PlayBackgroundMusicOutGame() {
    // The flag guards against starting the home music again when it is already current. While
    // music is off, the flag keeps its value.
    if (!isPlayMusic || isPlayMusicHome) return;
    isPlayMusicHome = true;
    engine::PlaylistController::StopAllPlaylists();
    if (auto* c = PlaylistController()) c->StartPlaylist(kHomeMusic);
}

void SoundManager::PlayBackgroundMusicInGame() {
    // Acts only on the change from home to game music, so repeated calls during a game do nothing.
    if (!isPlayMusic || !isPlayMusicHome) return;
    isPlayMusicHome = false;
    engine::PlaylistController::StopAllPlaylists();
    if (auto* c = PlaylistController()) c->StartPlaylist(kInGameMusic);
}

// Starts the playlist isPlayMusicHome names without changing the flag, at full volume for home and
// half volume in the game. It does not check isPlayMusic.
void SoundManager::PlayBgMusic() {
    auto* c = PlaylistController();
    if (!c) return;
    if (isPlayMusicHome) {
        c->SetVolume(1.0f);
        c->StartPlaylist(kHomeMusic);
    } else {
        c->StartPlaylist(kInGameMusic);
        c->SetVolume(0.5f);
    }
}

// Pausing works whatever the music switch says, whereas ResumeSound leaves the playlist paused
// while music is off.
void SoundManager::PauseSound() {
    if (auto* c = PlaylistController()) c->PausePlaylist();
}

void SoundManager::ResumeSound() {
    if (!isPlayMusic) return;
    if (auto* c = PlaylistController()) c->ResumePlaylist();
}

}  // namespace quorvel::shell
