/*
 * Drives the settings screen, the user detail helpers and the statistics panel without a real
 * scene. Each panel is built on an inactive object, given just the widgets its test reads, and
 * then activated, which is when it fills its texts. The settings tests call the button handlers
 * directly and look for the result in the widgets, in the stored preferences and in the live
 * sound, language and time services. The name, address and level helpers are static and are tested
 * with plain values.
 */
#include "home/settings/SettingController.h"

#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/HeroData.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "home/HomeFixture.h"
#include "home/lineup/CombatPower.h"
#include "home/settings/UserDetailUI.h"
#include "home/settings/UserStatisticUI.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace {

using namespace quorvel::home;
using engine::Preferences;
using engine::Ref;
using quorvel::shell::ScreenKit;

class SettingControllerTest : public hometest::HomeFixture {
protected:
    SettingController* settings = nullptr;

    // The object stays inactive until the labels and toggles are assigned, because activation
    // makes the controller write to them; the first test finds the skill text already filled in.
    void SetUp() override {
        HomeFixture::SetUp();
        engine::GameObject* g = engine::GameObject::Create("Settings");
        g->AddComponent<engine::ui::RectTransform>();
        g->SetActive(false);
        settings = g->AddComponent<SettingController>();
        settings->_txtSkillArea =
            Ref<engine::ui::Text>(quorvel::shell::ScreenKit::Label(g, "", {0, 0, 100, 40}, {.size = 20}));
        settings->langChange =
            Ref<engine::ui::Text>(quorvel::shell::ScreenKit::Label(g, "", {0, 0, 100, 40}, {.size = 20}));
        settings->_tgSound = Ref<engine::ui::Toggle>(quorvel::shell::ScreenKit::CheckBox(g, "", 0, 0, true));
        for (size_t i = 0; i < settings->languageToggles.size(); ++i)
            settings->languageToggles[i] =
                Ref<engine::ui::Toggle>(quorvel::shell::ScreenKit::CheckBox(g, "", 0, 0, false));
        g->SetActive(true);
    }

    std::string Tr(const char* key) { return quorvel::shell::Lang::GetInstance()->getString(key); }
};

TEST_F(SettingControllerTest, TheSkillSideTogglesAndIsSaved) {
    EXPECT_EQ(settings->_txtSkillArea->text, Tr("right"));
    settings->OnButtonSkillAreaClicked();
    EXPECT_EQ(Preferences::Shared().GetInt("SKILL_AREA"), 1);
    EXPECT_EQ(settings->_txtSkillArea->text, Tr("left"));
    settings->OnButtonSkillAreaClicked();
    // The fallback of 7 tells a stored 0 from a missing key; with the usual fallback of 0 the
    // check could pass although nothing was saved.
    EXPECT_EQ(Preferences::Shared().GetInt("SKILL_AREA", 7), 0);
}

TEST_F(SettingControllerTest, SoundAndFrameRateAreStoredAndApplied) {
    auto* sound = quorvel::shell::SoundManager::GetInstance();
    // The starting state is read instead of assumed, so the test holds whichever way sound was set
    // before it ran.
    const bool before = sound->isPlaySound;
    settings->OnChangeSound();
    EXPECT_EQ(sound->isPlaySound, !before);
    EXPECT_EQ(Preferences::Shared().GetInt("sound_enabled", 5), before ? 0 : 1);
    EXPECT_EQ(settings->_tgSound->isOn(), !before);

    settings->OnToggleFrameRateChanged(false);
    EXPECT_EQ(Preferences::Shared().GetInt("HIGH_FRAME_RATE", 5), 0);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    settings->OnToggleFrameRateChanged(true);
    EXPECT_EQ(Preferences::Shared().GetInt("HIGH_FRAME_RATE"), 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(SettingControllerTest, ALanguageIsChosenFirstAndAppliedOnChange) {
    auto* lang = quorvel::shell::Lang::GetInstance();
    const std::string current = lang->curLanguage;
    // Picking a language only changes the selection and shows the button text in that language.
    // The language in use stays as it was until ApplyLanguage, which also saves it.
    settings->OnChangeLanguage("Japanese");
    EXPECT_EQ(settings->langChange->text, "変化する");
    EXPECT_EQ(lang->curLanguage, current);
    settings->OnChangeLanguage("German");
    settings->ApplyLanguage();
    EXPECT_EQ(lang->curLanguage, "German");
    EXPECT_EQ(Preferences::Shared().GetString("save_language"), "German");

    // The language is changed behind the controller's back, while its selection is still German.
    // Opening the popup has to take the selection from the language in use again.
    lang->setLanguage("Thai");
    settings->ShowPopupLanguage();
    EXPECT_EQ(settings->selectLanguage, "Thai");
    // LanguageIndex gives -1 for an unknown name, which this cast would turn into a huge index, so
    // it may only be used with a name from the list.
    EXPECT_TRUE(settings->languageToggles[static_cast<size_t>(SettingController::LanguageIndex("Thai"))]->isOn());
    EXPECT_EQ(SettingController::LanguageIndex("Klingon"), -1);
    // French and Korean ship no texts: they are not in the list, and a name
    // outside the list is never applied.
    EXPECT_EQ(SettingController::LanguageIndex("French"), -1);
    EXPECT_EQ(SettingController::LanguageIndex("Korean"), -1);
    settings->OnChangeLanguage("Korean");
    settings->ApplyLanguage();
    EXPECT_EQ(lang->curLanguage, "Thai");
    // Every language of the list ships its texts.
    for (const auto& language : SettingController::kLanguages)
        EXPECT_TRUE(quorvel::shell::Lang::IsShipped(language.name)) << language.name;
}

TEST(UserDetailUITest, LongAddressesAreShortened) {
    // Called with head 6 and tail 4, the limit is 6 + 4 + 3 dots = 13 characters: a text of that
    // length is kept whole, as shortening would gain nothing. Surrounding blanks are dropped
    // before measuring, while a text of blanks alone comes back unchanged.
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"0x12345678901234567890a", "0x1234...890a"},  // 23 characters
        {"0x12345678901", "0x12345678901"},            // 13: head + tail + 3
        {"  0x1234567890123  ", "0x1234...0123"},     {"", ""}, {"   ", "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(UserDetailUI::ShortenAddress(c.in, 6, 4), c.out) << c.in;
}

TEST_F(SettingControllerTest, TheStatisticsShowTheUserStage) {
    Profile().zoneID = 3;
    Profile().stageID = 5;
    quorvel::data::PlayerManager::GetInstance()->_playerdata->zoneID = 3;
    quorvel::data::PlayerManager::GetInstance()->_playerdata->stageID = 5;
    engine::GameObject* g = engine::GameObject::Create("Stats");
    g->SetActive(false);
    auto* stats = g->AddComponent<UserStatisticUI>();
    stats->lblLevelPass = Ref<engine::ui::Text>(g->AddComponent<engine::ui::Text>());
    g->SetActive(true);
    // Zone 3, stage 5 is (3 - 1) x 10 + 5 = 25, ten stages to a zone.
    EXPECT_EQ(stats->lblLevelPass->text, "25/ 100");
}

TEST(UserDetailUITest, TheProfileShowsTheAccountNameAndTheStageReached) {
    quorvel::data::PlayerDataModel player;
    player.name = "Guest 42";
    struct LevelCase {
        // The level is one more than the stages passed: 3-5 gives 20 + 5 + 1 = 26. For 10-10 that
        // would be 101, so the result is capped at 100.
        int zone, stage, level;
    } levels[] = {{1, 0, 1}, {1, 4, 5}, {3, 5, 26}, {10, 10, 100}};
    for (const LevelCase& c : levels) {
        player.zoneID = c.zone;
        player.stageID = c.stage;
        EXPECT_EQ(UserDetailUI::PlayerLevel(player), c.level) << c.zone << "-" << c.stage;
    }
    quorvel::data::PlayerSaveLoginDBModel login;
    login.wallet = "DEVICE_d951e8f8e7ae00ececc4d96452bac2f6";
    login.userName = "Player6346";
    login.login = 1;
    EXPECT_EQ(UserDetailUI::DisplayName(player, &login), "Player6346") << "the account's name, never the device id";
    // The same record with login set to 0 counts as a guest: its userName is passed over although
    // it is still filled in.
    login.login = 0;
    EXPECT_EQ(UserDetailUI::DisplayName(player, &login), "Guest 42") << "a guest keeps the local name";
    EXPECT_EQ(UserDetailUI::DisplayName(player, nullptr), "Guest 42");
    player.name.reset();
    // The last resort is the wallet, shortened to its first 6 and last 4 characters.
    EXPECT_EQ(UserDetailUI::DisplayName(player, &login), "DEVICE...c2f6") << "only when no name is known at all";
}

TEST_F(SettingControllerTest, TheStatisticsShowTheCastleTabsCombatPowerBeforeItWasOpened) {
    auto ally = OwnAlly(2);
    SetCastle(2, ally->index);
    quorvel::data::HeroData mainData, allyData;
    auto* dm = quorvel::data::GameDataManager::GetInstance();
    ASSERT_NE(dm->GetMainHero(), nullptr);
    mainData.SetHeroModel(dm->GetMainHero());
    allyData.SetAlliesHeroModel(ally);
    // The expected sum is built by hand from the main hero and the one ally placed in the castle,
    // so it does not depend on Team itself.
    const int64_t team = CombatPower::Of(mainData) + CombatPower::Of(allyData);
    // Without this, a team that failed to load would let the next check pass as 0 equal to 0.
    ASSERT_GT(team, 0);
    EXPECT_EQ(CombatPower::Team(), team);
    engine::GameObject* g = engine::GameObject::Create("Stats");
    g->SetActive(false);
    auto* stats = g->AddComponent<UserStatisticUI>();
    stats->lblCP = Ref<engine::ui::Text>(g->AddComponent<engine::ui::Text>());
    g->SetActive(true);
    EXPECT_EQ(stats->lblCP->text, quorvel::shell::VqHelper::FormatGameMoney(static_cast<double>(team)));
}

}  // namespace
