// The audio manager on the silent backend, sources, playlists and WAV files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/PlaylistController.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/render/Camera.h"
#include "support/Files.h"

using namespace engine;

namespace {

// Checks sound effects, music playlists and WAV coding without being heard. Sine tones are encoded
// to WAV files in a temporary asset root, sources and playlists ask the shared audio manager to
// play them by name, and the manager passes the request to a silent backend whose record of names,
// volumes, pans and loop flags the tests then read. The manager and the asset root are global, so
// the fixture sets both up before each test and resets them after it. Objects with audio
// components also need a live Engine, and its frames are what move a playlist on.
PcmSound Tone(double seconds, double freq = 440, double amp = 0.5) {
    PcmSound s;
    // The size truncates to whole samples: 0.05 s at the default rate of 22,050 is 1,102.5, so
    // 1,102 samples. amp must stay within 1, or the scaled sine no longer fits 16 bits.
    s.samples.resize(static_cast<size_t>(seconds * s.sampleRate));
    for (size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = static_cast<int16_t>(amp * 32767 * std::sin(2 * std::numbers::pi * freq * i / s.sampleRate));
    return s;
}

void WriteWav(const std::filesystem::path& path, const PcmSound& s) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps sample bytes that look like line ends unchanged, and the temporary stream
    // closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << WavFile::Encode(s);
}

// An asset root of its own with a few clips and two music tracks.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"click", "boom", "loop hum"})
            WriteWav(folder_ / "audio" / (std::string(name) + ".wav"), Tone(0.05));
        WriteWav(folder_ / "audio/music/one.wav", Tone(0.2));
        WriteWav(folder_ / "audio/music/two.wav", Tone(0.2));
        Resources::SetRoot(folder_.Path());
        // The manager owns this backend. A test that switches backends must read through the new
        // one from then on.
        silent_ = &AudioManager::Shared().UseSilent();
        AudioManager::Shared().SetListenerVolume(1);
        AudioManager::Shared().SetListenerPosition({0, 0, 0});
    }
    void TearDown() override {
        AudioManager::Shared().ClearListenerPosition();
        // Runs even after a failed ASSERT, so a mixer backend left in place is replaced here too.
        AudioManager::Shared().UseSilent();
        // folder_ is destroyed after TearDown, so the root has to let go of it first.
        Resources::SetRoot("");
    }

    testsupport::TempFolder folder_;
    SilentAudioBackend* silent_ = nullptr;
};

}  // namespace

TEST_F(AudioFixture, KnownNamesPlayAndUnknownOnesWarnOnce) {
    LogCapture cap;
    AudioManager& audio = AudioManager::Shared();
    EXPECT_NE(audio.PlaySound("click", 0.7f), 0u);
    EXPECT_EQ(audio.PlaySound("nope"), 0u);
    EXPECT_EQ(audio.PlaySound("nope"), 0u);
    EXPECT_EQ(audio.PlaySound(""), 0u);
    EXPECT_EQ(audio.PlaySound("../escape"), 0u);
    // The four failed calls returned 0, the id for no voice, and left no record.
    ASSERT_EQ(silent_->sounds().size(), 1u);
    EXPECT_EQ(silent_->sounds()[0].name, "click");
    EXPECT_FLOAT_EQ(silent_->sounds()[0].volume, 0.7f);
    EXPECT_EQ(cap.Count("Audio: no sound named 'nope'"), 1u);
}

TEST_F(AudioFixture, VolumesAreClampedAndTheListenerVolumeReachesTheBackend) {
    AudioManager& audio = AudioManager::Shared();
    audio.PlaySound("click", 3.0f);
    audio.PlaySound("click", -1.0f);
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to come
    // out as 0.
    audio.PlaySound("click", std::nanf(""));
    ASSERT_EQ(silent_->sounds().size(), 3u);
    EXPECT_FLOAT_EQ(silent_->sounds()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(silent_->sounds()[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(silent_->sounds()[2].volume, 0.0f);
    audio.SetListenerVolume(0);
    EXPECT_FLOAT_EQ(silent_->masterVolume(), 0.0f);
    // A new backend keeps the listener's volume.
    SilentAudioBackend& fresh = audio.UseSilent();
    EXPECT_FLOAT_EQ(fresh.masterVolume(), 0.0f);
    audio.SetListenerVolume(1);
    EXPECT_FLOAT_EQ(fresh.masterVolume(), 1.0f);
}

TEST_F(AudioFixture, PositionedSoundsPanAndFadeWithDistance) {
    AudioManager& audio = AudioManager::Shared();
    audio.SetListenerPosition({10, 0, 0});
    const auto& sp = audio.spatial();
    // Gain is 1 up to minDistance and falls to 0 by maxDistance, passing 0.5 halfway between them.
    // Pan is the x offset over panWidth, held within -1 and 1. The third case reaches -1 at
    // minDistance to the left, so it needs panWidth to be no larger than minDistance.
    struct Case {
        Vector3 at;
        float gain, pan;
    } cases[] = {
        {{10, 0, 0}, 1, 0},
        {{10 + sp.panWidth / 2, 0, 0}, 1, 0.5f},
        {{10 - sp.minDistance, 0, 0}, 1, -1},
        {{10, sp.minDistance, 0}, 1, 0},
        {{10, (sp.minDistance + sp.maxDistance) / 2, 0}, 0.5f, 0},
        {{10, sp.maxDistance + 1, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting values outside the valid ranges show up if the call leaves an output unwritten.
        float gain = -1, pan = -9;
        audio.SpatialGainAndPan(c.at, gain, pan);
        EXPECT_NEAR(gain, c.gain, 1e-4) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(pan, c.pan, 1e-4) << c.at.x << "," << c.at.y;
    }
    audio.PlaySoundAtPoint("boom", {10 + sp.panWidth, 0, 0}, 0.5f);
    ASSERT_EQ(silent_->sounds().size(), 1u);
    EXPECT_FLOAT_EQ(silent_->sounds()[0].pan, 1.0f);
    EXPECT_FLOAT_EQ(silent_->sounds()[0].volume, 0.5f);
}

TEST_F(AudioFixture, TheListenerIsTheCameraOrElseTheCanvasCentre) {
    AudioManager& audio = AudioManager::Shared();
    audio.ClearListenerPosition();
    float gain = 0, pan = 0;
    // The point is 540 pixels right of the centre at (540, 960), which is 5.4 units; a pan of 0.5
    // means a panWidth of 10.8.
    audio.SpatialGainAndPan({540 + 540, 960 + 300, 0}, gain, pan);  // canvas pixels, 100 to a unit
    EXPECT_NEAR(pan, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    Engine engine;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({100, 0, 0});
    audio.SpatialGainAndPan({100 - 5.4f, 0, 0}, gain, pan);  // the left edge of the view
    EXPECT_NEAR(pan, -0.5f, 1e-4);
    audio.SpatialGainAndPan({100, 100, 0}, gain, pan);  // far off screen
    EXPECT_FLOAT_EQ(gain, 0.0f);
}

TEST_F(AudioFixture, SourcesPlayStopAndStopWithTheirObject) {
    Engine engine;
    GameObject* go = GameObject::Create("torch");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "loop hum";
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(silent_->VoiceVolume(src->voice()), 0.25f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    src->playOnEnable = true;
    // The object is already active, so it must go off and on for an enable to happen with the flag
    // set.
    go->SetActive(false);
    go->SetActive(true);  // plays again on enable
    EXPECT_TRUE(src->isPlaying());
    // The id is taken first, so the backend can be asked about the voice after the source has
    // stopped it.
    const VoiceId voice = src->voice();
    go->SetActive(false);  // disabling stops it
    EXPECT_FALSE(silent_->IsPlaying(voice));

    go->SetActive(true);
    const VoiceId again = src->voice();
    Destroy(go);
    engine.Frame();
    EXPECT_FALSE(silent_->IsPlaying(again));

    GameObject* other = GameObject::Create("muted");
    auto* muted = other->AddComponent<AudioSource>();
    muted->clip = "click";
    muted->mute = true;
    const size_t before = silent_->sounds().size();
    muted->Play();
    EXPECT_EQ(silent_->sounds().size(), before);
}

TEST_F(AudioFixture, PlaylistsStartPauseResumeStopAndAdvance) {
    Engine engine;
    GameObject* go = GameObject::Create("Music");
    auto* pc = go->AddComponent<PlaylistController>();
    pc->AddPlaylist("Loop", {"music/one"}, true);
    pc->AddPlaylist("Pair", {"music/one", "music/two"}, false);
    EXPECT_EQ(PlaylistController::FindByName("Music"), pc);
    EXPECT_EQ(PlaylistController::FindByName("Other"), nullptr);

    LogCapture cap;
    EXPECT_FALSE(pc->StartPlaylist("Nothing"));
    EXPECT_TRUE(cap.Has("PlaylistController: no playlist named 'Nothing'"));

    pc->SetVolume(0.4f);
    ASSERT_TRUE(pc->StartPlaylist("Loop"));
    ASSERT_EQ(silent_->musicStarts().size(), 1u);
    EXPECT_TRUE(silent_->musicStarts()[0].loop);  // one looping track repeats without a gap
    EXPECT_FLOAT_EQ(silent_->musicStarts()[0].volume, 0.4f);
    pc->PausePlaylist();
    EXPECT_TRUE(pc->isPaused());
    pc->ResumePlaylist();
    EXPECT_TRUE(pc->isPlaying());
    pc->SetVolume(1);
    EXPECT_FLOAT_EQ(silent_->musicVolume(), 1.0f);
    PlaylistController::StopAllPlaylists();
    EXPECT_FALSE(pc->isPlaying());
    EXPECT_EQ(silent_->musicState(), MusicState::Stopped);
    pc->ResumePlaylist();  // nothing to resume
    EXPECT_EQ(silent_->musicState(), MusicState::Stopped);

    ASSERT_TRUE(pc->StartPlaylist("Pair"));
    // With two tracks the stream must end so that the controller can move on, so looping is not
    // handed to the backend.
    EXPECT_FALSE(silent_->musicStarts().back().loop);
    // The end of a track is noticed on the next frame, so each finish is followed by one.
    silent_->FinishMusic();
    engine.Frame();
    EXPECT_EQ(silent_->currentMusic(), "music/two");
    EXPECT_EQ(pc->currentTrack(), 1);
    silent_->FinishMusic();
    engine.Frame();
    EXPECT_FALSE(pc->isPlaying());  // a playlist that does not loop ends
    // One start for Loop and two for Pair; the resume after the stop added none.
    EXPECT_EQ(silent_->musicStarts().size(), 3u);
}

TEST_F(AudioFixture, AnotherControllerTakesTheMusicOver) {
    Engine engine;
    auto* a = GameObject::Create("A")->AddComponent<PlaylistController>();
    auto* b = GameObject::Create("B")->AddComponent<PlaylistController>();
    a->AddPlaylist("x", {"music/one"});
    b->AddPlaylist("y", {"music/two"});
    a->StartPlaylist("x");
    b->StartPlaylist("y");
    engine.Frame();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    a->StopPlaylist();  // no longer a's stream: b keeps playing
    EXPECT_TRUE(b->isPlaying());
    a->PausePlaylist();
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioFixture, MissingMusicWarnsOnceAndStartsNothing) {
    Engine engine;
    auto* pc = GameObject::Create("Music")->AddComponent<PlaylistController>();
    pc->AddPlaylist("Gone", {"music/none"});
    LogCapture cap;
    EXPECT_FALSE(pc->StartPlaylist("Gone"));
    EXPECT_FALSE(pc->StartPlaylist("Gone"));
    EXPECT_EQ(cap.Count("Audio: no music named 'music/none'"), 1u);
    EXPECT_TRUE(silent_->musicStarts().empty());
}

TEST(WavFile, RoundTripAndLevels) {
    PcmSound s = Tone(0.1, 1000, 0.5);
    PcmSound back;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(WavFile::Encode(s), back, error)) << error;
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.channels, 1);
    EXPECT_EQ(back.samples, s.samples);
    // A sine's RMS is its amplitude over the root of 2: 0.5 / 1.414 is about 0.354.
    EXPECT_NEAR(back.Rms(), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(back.Peak(), 0.5, 0.01);
    EXPECT_NEAR(back.Seconds(), 0.1, 1e-3);
    EXPECT_EQ(PcmSound{}.Rms(), 0.0);
}

TEST(WavFile, DamagedFilesAreRefused) {
    // Encode writes a 44-byte header, so the header fields can be damaged at fixed offsets.
    const std::string good = WavFile::Encode(Tone(0.01));
    std::string eightBit = good;
    eightBit[34] = 8;  // bits per sample
    std::string longChunk = good;
    longChunk[43] = '\x7f';  // data size far past the end
    // The sample rate, bytes 24 to 27: none, and one past what an int holds.
    std::string noRate = good;
    noRate.replace(24, 4, std::string(4, '\0'));
    std::string hugeRate = good;
    // Little-endian 0xac005622, about 2.9 billion and above the int limit of 2,147,483,647. The
    // explicit length keeps the zero byte inside the literal from ending the string.
    hugeRate.replace(24, 4, std::string("\x22\x56\x00\xac", 4));
    std::string pastRate = good;
    pastRate.replace(24, 4, std::string("\x01\xdc\x05\x00", 4));  // 384,001
    const std::string cases[] = {
        "", "RIFF", good.substr(0, 20), eightBit, longChunk, "RIFX" + good.substr(4), noRate, hugeRate, pastRate};
    for (const std::string& bytes : cases) {
        PcmSound out;
        std::string error;
        EXPECT_FALSE(WavFile::Decode(bytes, out, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
    // The highest rate read still reads.
    std::string topRate = good;
    // 0x0005dc00 is 384,000. The literal starts with a zero byte, so without the length it would
    // be empty.
    topRate.replace(24, 4, std::string("\x00\xdc\x05\x00", 4));
    PcmSound top;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(topRate, top, error)) << error;
    EXPECT_EQ(top.sampleRate, 384000);
}

// The real device path on SDL's dummy driver: clips and music play and stop.
TEST_F(AudioFixture, MixerBackendPlaysOnADevice) {
    // Must be set before Open, because SDL picks its driver when audio is initialised.
    testsupport::EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no audio device: " << error;
    AudioManager& audio = AudioManager::Shared();
    // The manager owns the mixer from here on and the local pointer is null.
    audio.UseBackend(std::move(mixer));
    // Looped, so that the 0.05 s clip cannot end before the check that it is playing.
    const VoiceId v = audio.PlaySound("loop hum", 0.5f, true);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio.IsVoicePlaying(v));
    audio.StopVoice(v);
    EXPECT_FALSE(audio.IsVoicePlaying(v));
    ASSERT_NE(audio.PlayMusic("music/one", 0.5f, true), 0u);
    EXPECT_EQ(audio.musicState(), MusicState::Playing);
    audio.PauseMusic();
    EXPECT_EQ(audio.musicState(), MusicState::Paused);
    audio.StopMusic();
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
    audio.UseSilent();  // closes the device
}
