#pragma once
// The sound facade: every sound effect and the music go through here. It
// holds the player's sound and music switches, the names of the sound assets
// and the choice of sound for a hero's shot, a hit on the castle and an
// enemy's death. Names the audio manager does not have play nothing.
//
// The music lives on the playlist controller object "PlaylistController"
// (playlists "HomeMusic" and "InGameMusic"), looked up by name each time.
#include <string>

#include "engine/Transform.h"
#include "shell/GameSession.h"

namespace engine {
class GameObject;
class PlaylistController;
}  // namespace engine

namespace quorvel::shell {

class SoundManager {
public:
    // Sound names: the keys of the sound assets.
    static constexpr const char* ButtonClick = "button_click";
    static constexpr const char* EndPieceSound = "Shuffer";
    static constexpr const char* PieacePick = "PieacePick";
    static constexpr const char* OnBottom = "on_bottom";
    static constexpr const char* StarExplore = "StarExplore";
    static constexpr const char* LevelFinish = "levelFinish";
    static constexpr const char* LevelReplay = "replay";
    static constexpr const char* PieaceSelect = "select_piece";
    static constexpr const char* Shoot_test = "Hand2";
    static constexpr const char* Enemy_Normal_Move = "foot_step";
    static constexpr const char* Arrow_Shoot = "arrow_shoot";
    static constexpr const char* EnterGame = "Enter_game_Sfx";
    static constexpr const char* Back = "Back";
    static constexpr const char* BeingHit = "beinghit";
    static constexpr const char* BonusVideo = "BonusVideo";
    static constexpr const char* Buy = "buy";
    static constexpr const char* Change_tab = "Change_tab";
    static constexpr const char* Close_screen_sfx = "Close_screen_sfx";
    static constexpr const char* Close_sfx = "Close_sfx";
    static constexpr const char* CoinInGame = "Coins ingame";
    static constexpr const char* CollectReward = "Collect reward";
    static constexpr const char* Craft_Hit_sfx = "craft_hit_sfx";
    static constexpr const char* Craft_sfx = "Craft_sfx";
    static constexpr const char* Equip_Ally_sfx = "Equip_Ally_sfx";
    static constexpr const char* Equip_sfx = "Equip_sfx";
    static constexpr const char* EvolutionSound = "Evolution Sound";
    static constexpr const char* Failed_Equip_sfx = "Failed_Equip_sfx";
    static constexpr const char* Hero_01_attack_sfx = "hero_01_attack_sfx";
    static constexpr const char* LevelUpItem = "Level up item";
    static constexpr const char* OpenBox = "Open box";
    static constexpr const char* Open_Screen_sfx = "Open_Screen_sfx";
    static constexpr const char* Raid = "Raid";
    static constexpr const char* Sell = "Sell";
    static constexpr const char* skill_1_02 = "skill 1_ 02";
    static constexpr const char* YouLose = "You Lose (3)";
    static constexpr const char* YouWin = "You Win (5)";
    static constexpr const char* GnollDie = "Gnom die";
    static constexpr const char* CastleHit1 = "rock_impact_small_hit_01";
    static constexpr const char* CastleHit2 = "rock_impact_small_hit_02";
    static constexpr const char* CastleHit3 = "rock_impact_small_hit_03";
    static constexpr const char* Thorn_Attack = "Thorn attack";
    static constexpr const char* Thorn_Die = "thorn die";
    static constexpr const char* TurtleDie = "Tutle die";
    static constexpr const char* VultureDie = "Vulture die";
    static constexpr const char* WolfDie = "wolf die";
    static constexpr const char* BanditDie = "Bandit die";
    static constexpr const char* FrogDie = "Frog die";
    static constexpr const char* GargoyleDie = "Gargoyle die";
    static constexpr const char* GhoulDie = "Ghoul die";
    static constexpr const char* GiantBatDie = "Giant bat die";
    static constexpr const char* GiantSpider = "Giant spider";
    static constexpr const char* GoblinDie = "Goblin die";
    static constexpr const char* HarpydDie = "harpy die";
    static constexpr const char* LizardRiderDie = "lizard_rider die";
    static constexpr const char* OrcdDie = "Orc die";
    static constexpr const char* OrcRiderDie = "orc rider die";
    static constexpr const char* SandWariordDie = "sand warior die";
    static constexpr const char* SnakeDie = "snake_die";
    static constexpr const char* Shadow_Archer = "shadow archer";

    // The playlists and the controller object that holds them.
    static constexpr const char* kHomeMusic = "HomeMusic";
    static constexpr const char* kInGameMusic = "InGameMusic";
    static constexpr const char* kPlaylistControllerName = "PlaylistController";
    // The music tracks of the two playlists (sound names, see engine/audio).
    static constexpr const char* kHomeMusicTrack = "music/home";
    static constexpr const char* kInGameMusicTrack = "music/battle";

    // Preferences: 1 on, 0 off, default 1.
    static constexpr const char* kMusicEnabledKey = "music_enabled";
    static constexpr const char* kSoundEnabledKey = "sound_enabled";

    bool isPlayMusic = true;
    bool isPlaySound = true;
    bool isPlayMusicHome = false;
    int numbCastlAttack = 0;

    // Created on the first call from the two preferences.
    static SoundManager* GetInstance();

    void PlaySound(const std::string& sound, float volume = 1.0f);
    // Positioned at `trans` (unpositioned when null).
    void PlaySoundAtPoint(const std::string& sound, const engine::Transform* trans, float volume = 1.0f);
    void PlayButtonClick();

    // The hero's attack sound by its class; any hero type with a
    // `characterTypes` member (the class, or its number) will do.
    template <class Hero>
    void PlaySoundShoot(const Hero* curHero, const engine::Transform* trans) {
        if (!curHero) return;
        PlaySoundShootOfClass(static_cast<int>(curHero->characterTypes), trans);
    }
    void PlaySoundShootOfClass(int characterTypes, const engine::Transform* trans);
    void PlaySoundCastleAttack();
    void PlaySoundEnemyDie(int enemyID, const engine::Transform* trans);

    // The tables: nullptr where nothing plays.
    static const char* ShotSound(int characterTypes);
    static const char* EnemyDieSound(int enemyID);
    static const char* CastleHitSound(int hitCount);

    void PlayBackgroundMusicOutGame();
    void PlayBackgroundMusicInGame();
    void PlayBgMusic();
    void PauseSound();
    void ResumeSound();

    // The playlist controller, looked up by its object name; when there is
    // none yet (and an engine runs) it is created, kept across scenes, with
    // the two playlists.
    static engine::PlaylistController* PlaylistController();
    static engine::GameObject* CreatePlaylistController();

private:
    SoundManager() = default;
};

}  // namespace quorvel::shell
