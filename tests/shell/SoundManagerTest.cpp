// The sound facade on the silent backend, its tables, the button sound and
// the generated sound assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistController.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shell/ButtonSound.h"
#include "shell/GameSession.h"
#include "shell/SoundManager.h"

using namespace engine;
using quorvel::shell::ButtonSound;
using quorvel::shell::SoundManager;

namespace {

// Runs the sound facade against a backend that records sounds and music instead of playing them,
// then compares the records with the expected names, volumes and order. The SoundManager comes
// from the game session and takes its two switches from the preferences, so the fixture clears
// both around each test. Music tests follow the home flag, which decides what a music call may
// start, and the button tests follow a click from a widget or a hook to the recorded sound. The
// last test needs no engine: it decodes every listed asset and measures it.
struct Hero {
    // The one field PlaySoundShoot needs from a hero; it selects the shot sound.
    int characterTypes = 0;
};

// Gives each test a silent backend with both preference keys missing, which counts as music and
// sound on.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot("");
        silent_ = &AudioManager::Shared().UseSilent();
        // The keys go before the session is reset, so a SoundManager created afterwards cannot
        // pick up a switch left by an earlier test.
        Preferences::Shared().DeleteKey(quorvel::shell::SoundManager::kMusicEnabledKey);
        Preferences::Shared().DeleteKey(quorvel::shell::SoundManager::kSoundEnabledKey);
        quorvel::shell::GameSession::Current().ResetAll();
    }
    void TearDown() override {
        quorvel::shell::GameSession::Current().ResetAll();
        // The hooks are static and may hold lambdas that refer to locals of the finished test, so
        // they must not survive it.
        quorvel::shell::ButtonSound::SetButtonHook(nullptr);
        quorvel::shell::ButtonSound::SetToggleHook(nullptr);
        Preferences::Shared().DeleteKey(quorvel::shell::SoundManager::kMusicEnabledKey);
        Preferences::Shared().DeleteKey(quorvel::shell::SoundManager::kSoundEnabledKey);
        AudioManager::Shared().UseSilent();
    }
    // Names in the order they were played since the last ClearRecords; music starts are recorded
    // separately.
    std::vector<std::string> Played() const { return silent_->soundNames(); }

    // Borrowed from the shared AudioManager, so it is not deleted here.
    SilentAudioBackend* silent_ = nullptr;
};

}  // namespace

TEST_F(SoundFixture, SwitchesComeFromThePreferences) {
    struct Case {
        // A value of -1 leaves the key unset. A missing key means on and 1 means on, but the 2 in
        // the last row means off, so the test is for exactly 1 and not for any non-zero value.
        int music, sound;
        bool expectMusic, expectSound;
    } cases[] = {
        {-1, -1, true, true},
        {0, 1, false, true},
        {1, 0, true, false},
        {2, 0, false, false},
    };
    for (const Case& c : cases) {
        // Drops the SoundManager of the previous row, whose switches are already read; the next
        // GetInstance then reads the keys written below.
        quorvel::shell::GameSession::Current().ResetAll();
        Preferences::Shared().DeleteAll();
        if (c.music >= 0) Preferences::Shared().SetInt(quorvel::shell::SoundManager::kMusicEnabledKey, c.music);
        if (c.sound >= 0) Preferences::Shared().SetInt(quorvel::shell::SoundManager::kSoundEnabledKey, c.sound);
        EXPECT_EQ(quorvel::shell::SoundManager::GetInstance()->isPlayMusic, c.expectMusic) << c.music;
        EXPECT_EQ(quorvel::shell::SoundManager::GetInstance()->isPlaySound, c.expectSound) << c.sound;
    }
    // Clears the whole store, as the loop does, and not just the two sound keys.
    Preferences::Shared().DeleteAll();
}

TEST_F(SoundFixture, WithSoundOffNothingPlaysAndTheCastleCounterStays) {
    Engine engine;
    GameObject* at = GameObject::Create("enemy");
    quorvel::shell::SoundManager* sm = quorvel::shell::SoundManager::GetInstance();
    // The switch is a plain field that takes effect at once, with no need to reset the session.
    sm->isPlaySound = false;
    // Type 1 has a shot sound, and so does enemy 1 a death sound, so the silence below comes from
    // the switch and not from a gap in the tables.
    Hero archer{1};
    sm->PlaySound(quorvel::shell::SoundManager::Buy, 1);
    sm->PlaySoundAtPoint(quorvel::shell::SoundManager::Buy, &at->transform(), 1);
    sm->PlayButtonClick();
    sm->PlaySoundShoot(&archer, &at->transform());
    sm->PlaySoundCastleAttack();
    sm->PlaySoundEnemyDie(1, &at->transform());
    EXPECT_TRUE(Played().empty());
    // The counter moves only when a castle hit really plays, so the rotation goes on from the same
    // place once sound is back.
    EXPECT_EQ(sm->numbCastlAttack, 0);
}

TEST_F(SoundFixture, ShotsHitsAndDeathsFollowTheirTables) {
    Engine engine;
    GameObject* at = GameObject::Create("spot");
    quorvel::shell::SoundManager* sm = quorvel::shell::SoundManager::GetInstance();
    // Types 0 to 2 each have a shot sound and type 3 has none, so the five calls below leave three
    // records.
    Hero knight{0}, archer{1}, mage{2}, all{3};
    // Keeps its type so the call is still made with a Hero pointer; a null hero is accepted and
    // plays nothing.
    const Hero* none = nullptr;
    sm->PlaySoundShoot(&knight, &at->transform());
    sm->PlaySoundShoot(&archer, &at->transform());
    sm->PlaySoundShoot(&mage, &at->transform());
    sm->PlaySoundShoot(&all, &at->transform());
    sm->PlaySoundShoot(none, &at->transform());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Seraph", "hero_01_attack_sfx", "frostimpact"}));
    // Shots play at half volume, whatever the hero type.
    for (const auto& s : silent_->sounds()) EXPECT_FLOAT_EQ(s.volume, 0.5f);
    // Each section starts from empty records, so its list can be compared as a whole.
    silent_->ClearRecords();

    // The rotation starts at the second sound because the counter goes up before it picks: counts
    // 1, 2, 3 and 4 leave remainders 1, 2, 0 and 1 by three, which give hits 02, 03, 01 and 02.
    for (int i = 0; i < 4; ++i) sm->PlaySoundCastleAttack();
    EXPECT_EQ(Played(), (std::vector<std::string>{"rock_impact_small_hit_02", "rock_impact_small_hit_03",
                                                  "rock_impact_small_hit_01", "rock_impact_small_hit_02"}));
    EXPECT_EQ(sm->numbCastlAttack, 4);
    silent_->ClearRecords();

    // Ordered by enemy id starting at 1, so id 9 is entry 8, "snake_die". Ids 18 and 19 share one
    // sound. The spellings are those of the asset names and must not be tidied here alone.
    const char* deaths[] = {"Gnom die",     "thorn die",    "Tutle die",     "wolf die",        "Vulture die",
                            "Giant spider", "Gargoyle die", "Frog die",      "snake_die",       "Ghoul die",
                            "Bandit die",   "harpy die",    "shadow archer", "sand warior die", "lizard_rider die",
                            "Goblin die",   "Orc die",      "orc rider die", "orc rider die",   "Giant bat die"};
    // Goes one past the table at both ends to show that an unknown id is ignored and does not
    // fail.
    for (int id = 0; id <= 21; ++id) sm->PlaySoundEnemyDie(id, &at->transform());
    // Stops the test on a wrong count, since the loop below indexes the list up to entry 19.
    ASSERT_EQ(Played().size(), 20u);  // 0 and 21 play nothing
    for (int id = 1; id <= 20; ++id) EXPECT_EQ(Played()[static_cast<size_t>(id - 1)], deaths[id - 1]) << id;
}

// The flag works as a two-way gate: the out-game call acts only while it is false and sets it, and
// the in-game call acts only while it is true and clears it. Repeating either call therefore
// neither restarts nor changes the track.
TEST_F(SoundFixture, MusicSwitchesFollowTheHomeFlag) {
    Engine engine;
    quorvel::shell::SoundManager* sm = quorvel::shell::SoundManager::GetInstance();
    sm->PlayBackgroundMusicInGame();  // the home music has not started yet
    EXPECT_TRUE(silent_->musicStarts().empty());
    sm->PlayBackgroundMusicOutGame();
    EXPECT_TRUE(sm->isPlayMusicHome);
    ASSERT_EQ(silent_->musicStarts().size(), 1u);
    EXPECT_EQ(silent_->currentMusic(), quorvel::shell::SoundManager::kHomeMusicTrack);
    sm->PlayBackgroundMusicOutGame();  // already home
    EXPECT_EQ(silent_->musicStarts().size(), 1u);
    sm->PlayBackgroundMusicInGame();
    EXPECT_FALSE(sm->isPlayMusicHome);
    EXPECT_EQ(silent_->currentMusic(), quorvel::shell::SoundManager::kInGameMusicTrack);
    // Battle music has to loop, as nothing here starts it again when it ends.
    EXPECT_TRUE(silent_->musicStarts().back().loop);

    // Despite its name, PauseSound acts on the music as well.
    sm->PauseSound();
    EXPECT_EQ(silent_->musicState(), MusicState::Paused);
    sm->ResumeSound();
    EXPECT_EQ(silent_->musicState(), MusicState::Playing);
    // The controller is one object kept across scenes, found by its name.
    EXPECT_EQ(quorvel::shell::SoundManager::PlaylistController(),
              PlaylistController::FindByName(quorvel::shell::SoundManager::kPlaylistControllerName));
    // The calls above reached for the controller several times, yet only one may exist, or two
    // playlists could compete for the music.
    EXPECT_EQ(engine.FindObjectsOfType<PlaylistController>().size(), 1u);
}

// The home and in-game calls obey the music switch, while PlayBgMusic ignores it and picks a track
// from the home flag alone: home at volume 1.0 when set, in-game at 0.5 when not.
TEST_F(SoundFixture, WithMusicOffOnlyPlayBgMusicStartsAPlaylist) {
    Engine engine;
    quorvel::shell::SoundManager* sm = quorvel::shell::SoundManager::GetInstance();
    sm->isPlayMusic = false;
    sm->PlayBackgroundMusicOutGame();
    sm->PlayBackgroundMusicInGame();
    // A refused call must leave the flag alone, otherwise PlayBgMusic below would choose the home
    // track.
    EXPECT_FALSE(sm->isPlayMusicHome);
    EXPECT_TRUE(silent_->musicStarts().empty());

    sm->PlayBgMusic();  // music off at the launch: the flag stayed false, so in-game music at 0.5
    ASSERT_EQ(silent_->musicStarts().size(), 1u);
    EXPECT_EQ(silent_->currentMusic(), quorvel::shell::SoundManager::kInGameMusicTrack);
    EXPECT_FLOAT_EQ(silent_->musicVolume(), 0.5f);

    // Pausing works with music off but resuming does not, so the state stays Paused.
    sm->PauseSound();
    sm->ResumeSound();  // music off: no resume
    EXPECT_EQ(silent_->musicState(), MusicState::Paused);

    sm->isPlayMusic = true;
    sm->PlayBackgroundMusicInGame();  // nothing until the home music has started once
    // Still the single start made by PlayBgMusic, which did not set the flag, so the in-game call
    // finds its gate closed even with music on again.
    EXPECT_EQ(silent_->musicStarts().size(), 1u);
    // Sets the flag, so the PlayBgMusic after it now picks the home track at full volume.
    sm->PlayBackgroundMusicOutGame();
    sm->PlayBgMusic();
    EXPECT_EQ(silent_->currentMusic(), quorvel::shell::SoundManager::kHomeMusicTrack);
    EXPECT_FLOAT_EQ(silent_->musicVolume(), 1.0f);
}

// A hook returns true when it took the object and false to pass it on. The button hook is asked
// first, and the toggle hook only if that one declined.
TEST_F(SoundFixture, ButtonSoundHooksTheButtonFirstThenTheToggle) {
    Engine engine;
    std::vector<std::string> bound;
    // Holds the handler bound last. The toggle is bound after the button, so the calls to click
    // below run the toggle's sound.
    std::function<void()> click;
    quorvel::shell::ButtonSound::SetButtonHook([&](GameObject& o, std::function<void()> f) {
        if (o.name != "button") return false;
        bound.push_back("button");
        click = std::move(f);
        return true;
    });
    quorvel::shell::ButtonSound::SetToggleHook([&](GameObject& o, std::function<void()> f) {
        if (o.name == "plain") return false;
        bound.push_back("toggle");
        click = std::move(f);
        return true;
    });
    auto* onButton = GameObject::Create("button")->AddComponent<quorvel::shell::ButtonSound>();
    auto* onToggle = GameObject::Create("toggle")->AddComponent<quorvel::shell::ButtonSound>();
    // Set before the first frame; the other two components keep their default sound.
    onToggle->_soundFx = quorvel::shell::SoundManager::Change_tab;
    auto* onNothing = GameObject::Create("plain")->AddComponent<quorvel::shell::ButtonSound>();
    engine.Frame();
    // One entry for each object: the toggle hook would accept the object named "button" too, so a
    // second entry for it would mean it was asked after the button hook had succeeded.
    EXPECT_EQ(bound, (std::vector<std::string>{"button", "toggle"}));
    EXPECT_TRUE(onButton->bound());
    // Both hooks declined this object, so the component stays unbound and causes no error.
    EXPECT_FALSE(onNothing->bound());

    click();  // the toggle turns on
    click();  // and off: it clicks both times
    EXPECT_EQ(Played(), (std::vector<std::string>{"Change_tab", "Change_tab"}));
    // The handler was bound while sound was on, so the silence that follows shows that the switch
    // is read at each click.
    quorvel::shell::SoundManager::GetInstance()->isPlaySound = false;
    click();
    EXPECT_EQ(Played().size(), 2u);
    // Turned on again first, so that the silence after the destruction can only come from the
    // missing component and not from the switch.
    quorvel::shell::SoundManager::GetInstance()->isPlaySound = true;
    // The copied handler outlives its component, as a widget's listener can, and must notice that
    // instead of using a dead object.
    Destroy(onToggle->gameObject());
    engine.Frame();
    click();  // the widget outlived its sound: nothing
    EXPECT_EQ(Played().size(), 2u);
}

// No hooks are installed here, so the component has to find the toolkit's own widgets on its
// object.
TEST_F(SoundFixture, ButtonSoundClicksOnTheToolkitsButtonAndToggle) {
    Engine engine;
    GameObject* b = GameObject::Create("button");
    auto* button = b->AddComponent<engine::ui::Button>();
    // Keeps the default sound, which the first record below shows to be "button_click".
    b->AddComponent<quorvel::shell::ButtonSound>();
    GameObject* t = GameObject::Create("toggle");
    auto* toggle = t->AddComponent<engine::ui::Toggle>();
    t->AddComponent<quorvel::shell::ButtonSound>()->_soundFx = quorvel::shell::SoundManager::Change_tab;
    engine.Frame();
    button->Press();
    // A toggle has no press here; each change of its value makes a sound, turning off as well as
    // on.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(Played(), (std::vector<std::string>{"button_click", "Change_tab", "Change_tab"}));
}

// Every sound the game names has its asset, and the asset is a real sound.
TEST(SoundAssets, EveryNamedSoundExistsWithItsTextAndIsAudible) {
    // Each name is spelled twice on purpose. The assets are looked up by the written text, so a
    // changed constant fails the comparison even if a file with the new name exists.
    struct Case {
        const char* constant;
        const char* text;
    } names[] = {
        {quorvel::shell::SoundManager::ButtonClick, "button_click"},
        {quorvel::shell::SoundManager::EndPieceSound, "Shuffer"},
        {quorvel::shell::SoundManager::PieacePick, "PieacePick"},
        {quorvel::shell::SoundManager::OnBottom, "on_bottom"},
        {quorvel::shell::SoundManager::StarExplore, "StarExplore"},
        {quorvel::shell::SoundManager::LevelFinish, "levelFinish"},
        {quorvel::shell::SoundManager::LevelReplay, "replay"},
        {quorvel::shell::SoundManager::PieaceSelect, "select_piece"},
        {quorvel::shell::SoundManager::Shoot_test, "Hand2"},
        {quorvel::shell::SoundManager::Enemy_Normal_Move, "foot_step"},
        {quorvel::shell::SoundManager::Arrow_Shoot, "arrow_shoot"},
        {quorvel::shell::SoundManager::EnterGame, "Enter_game_Sfx"},
        {quorvel::shell::SoundManager::Back, "Back"},
        {quorvel::shell::SoundManager::BeingHit, "beinghit"},
        {quorvel::shell::SoundManager::BonusVideo, "BonusVideo"},
        {quorvel::shell::SoundManager::Buy, "buy"},
        {quorvel::shell::SoundManager::Change_tab, "Change_tab"},
        {quorvel::shell::SoundManager::Close_screen_sfx, "Close_screen_sfx"},
        {quorvel::shell::SoundManager::Close_sfx, "Close_sfx"},
        {quorvel::shell::SoundManager::CoinInGame, "Coins ingame"},
        {quorvel::shell::SoundManager::CollectReward, "Collect reward"},
        {quorvel::shell::SoundManager::Craft_Hit_sfx, "craft_hit_sfx"},
        {quorvel::shell::SoundManager::Craft_sfx, "Craft_sfx"},
        {quorvel::shell::SoundManager::Equip_Ally_sfx, "Equip_Ally_sfx"},
        {quorvel::shell::SoundManager::Equip_sfx, "Equip_sfx"},
        {quorvel::shell::SoundManager::EvolutionSound, "Evolution Sound"},
        {quorvel::shell::SoundManager::Failed_Equip_sfx, "Failed_Equip_sfx"},
        {quorvel::shell::SoundManager::Hero_01_attack_sfx, "hero_01_attack_sfx"},
        {quorvel::shell::SoundManager::LevelUpItem, "Level up item"},
        {quorvel::shell::SoundManager::OpenBox, "Open box"},
        {quorvel::shell::SoundManager::Open_Screen_sfx, "Open_Screen_sfx"},
        {quorvel::shell::SoundManager::Raid, "Raid"},
        {quorvel::shell::SoundManager::Sell, "Sell"},
        {quorvel::shell::SoundManager::skill_1_02, "skill 1_ 02"},
        {quorvel::shell::SoundManager::YouLose, "You Lose (3)"},
        {quorvel::shell::SoundManager::YouWin, "You Win (5)"},
        {quorvel::shell::SoundManager::GnollDie, "Gnom die"},
        {quorvel::shell::SoundManager::CastleHit1, "rock_impact_small_hit_01"},
        {quorvel::shell::SoundManager::CastleHit2, "rock_impact_small_hit_02"},
        {quorvel::shell::SoundManager::CastleHit3, "rock_impact_small_hit_03"},
        {quorvel::shell::SoundManager::Thorn_Attack, "Thorn attack"},
        {quorvel::shell::SoundManager::Thorn_Die, "thorn die"},
        {quorvel::shell::SoundManager::TurtleDie, "Tutle die"},
        {quorvel::shell::SoundManager::VultureDie, "Vulture die"},
        {quorvel::shell::SoundManager::WolfDie, "wolf die"},
        {quorvel::shell::SoundManager::BanditDie, "Bandit die"},
        {quorvel::shell::SoundManager::FrogDie, "Frog die"},
        {quorvel::shell::SoundManager::GargoyleDie, "Gargoyle die"},
        {quorvel::shell::SoundManager::GhoulDie, "Ghoul die"},
        {quorvel::shell::SoundManager::GiantBatDie, "Giant bat die"},
        {quorvel::shell::SoundManager::GiantSpider, "Giant spider"},
        {quorvel::shell::SoundManager::GoblinDie, "Goblin die"},
        {quorvel::shell::SoundManager::HarpydDie, "harpy die"},
        {quorvel::shell::SoundManager::LizardRiderDie, "lizard_rider die"},
        {quorvel::shell::SoundManager::OrcdDie, "Orc die"},
        {quorvel::shell::SoundManager::OrcRiderDie, "orc rider die"},
        {quorvel::shell::SoundManager::SandWariordDie, "sand warior die"},
        {quorvel::shell::SoundManager::SnakeDie, "snake_die"},
        {quorvel::shell::SoundManager::Shadow_Archer, "shadow archer"},
        // Named by the game outside the constants.
        {"Seraph", "Seraph"},
        {"frostimpact", "frostimpact"},
        {"star_explore", "star_explore"},
        {"FireExplosion5", "FireExplosion5"},
        {"IceExplosion", "IceExplosion"},
        {"text_sound", "text_sound"},
        {quorvel::shell::SoundManager::kHomeMusicTrack, "music/home"},
        {quorvel::shell::SoundManager::kInGameMusicTrack, "music/battle"},
    };
    Resources::SetRoot("");
    for (const Case& c : names) {
        EXPECT_STREQ(c.constant, c.text);
        // A music name carries its own folder, so "music/home" resolves under audio/music, while
        // effects lie directly in audio. The extension is not part of a name.
        const auto path = Resources::ResolveWith(std::string("audio/") + c.text, {".wav"});
        // A missing, unreadable or undecodable file ends the test at that name, so later names
        // stay unchecked until it is there. The measurements further down only record a failure
        // and go on.
        ASSERT_FALSE(path.empty()) << c.text;
        const auto bytes = Resources::ReadFile(path);
        ASSERT_TRUE(bytes) << c.text;
        PcmSound pcm;
        std::string error;
        ASSERT_TRUE(WavFile::Decode(*bytes, pcm, error)) << c.text << ": " << error;
        // All assets, music included, share one format: mono at 22050 samples per second.
        EXPECT_EQ(pcm.sampleRate, 22050) << c.text;
        EXPECT_EQ(pcm.channels, 1) << c.text;
        // A file of silence would decode without an error, so loudness is measured too; the length
        // check rules out a sound too short to hear.
        EXPECT_GT(pcm.Rms(), 0.02) << c.text;
        EXPECT_GT(pcm.Seconds(), 0.02) << c.text;
        // The folder in the name decides which length limits apply: 15 to 30 s for a track and at
        // most 2.5 s for an effect.
        const bool music = std::string(c.text).starts_with("music/");
        if (music) {
            EXPECT_GE(pcm.Seconds(), 15.0) << c.text;
            EXPECT_LE(pcm.Seconds(), 30.0) << c.text;
            // The loop has no seam: the jump from the last sample to the first
            // is no bigger than the steps inside the track.
            int maxStep = 0;
            // Starts at 1 because each step looks back one sample. For samples 0, 40, 10 the steps
            // are 40 and 30, so the largest is 40, and the jump from the last to the first is 10,
            // which passes.
            for (size_t i = 1; i < pcm.samples.size(); ++i)
                maxStep = std::max(maxStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
            // The limit comes from the track itself and not from a fixed number, so a loud track
            // with steep steps may have a larger jump than a soft one.
            EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), maxStep) << c.text;
        } else {
            EXPECT_LE(pcm.Seconds(), 2.5) << c.text;
        }
    }
}
