// The sync scene's progress figures against the local game server: the cloud
// stage shown, "N/A" without a cloud save, "--" when it cannot be read, and
// the keep-local button hidden only when the cloud is more than ten stages
// ahead.
#include <gtest/gtest.h>

#include "data/PlayerManager.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/WorkQueue.h"
#include "engine/ui/Text.h"
#include "online/LocalServerFixture.h"
#include "online/LoginController.h"
#include "screens/SynDataController.h"

namespace {

using namespace quorvel;
using namespace quorvel::online;
using data::PlayerManager;
using screens::SynDataController;

// Runs the controller against the fixture's server: a test signs in first, then opens the
// controller and reads its labels.
class SynDataControllerTest : public onlinetest::LocalServerFixture {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        // Seeded accounts take their start values from the game's content.
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        engine::Preferences::Shared().Open(device_.Path());
        quorvel::shell::GameSession::Current().ResetAll();
        auto* store = PlayerManager::GetInstance();
        // Puts player data in place after the session reset, because SetLocal writes through
        // _playerdata.
        store->SetPlayerData(store->GetSavePlayerDataModel());
    }
    void TearDown() override {
        // Runs what is still queued before the session is reset, while what it may refer to still
        // exists.
        engine::WorkQueue::Main().RunPending();
        quorvel::shell::GameSession::Current().ResetAll();
        engine::Resources::SetGeneratedRoot("");
        LocalServerFixture::TearDown();
    }

    void SetLocal(int zone, int stage) {
        auto& p = *PlayerManager::GetInstance()->_playerdata;
        p.zoneID = zone;
        p.stageID = stage;
    }
    void SignIn() {
        // Empty until the callback comes, so the pump can tell "no answer yet" from a failed
        // login. The callback writes to this local, so the pump has to wait for it before the
        // method returns.
        std::optional<bool> ok;
        LoginController::SilentLogin([&](bool b) { ok = b; });
        Pump([&] { return ok.has_value(); });
        ASSERT_TRUE(ok.value_or(false));
    }

    // The scene's controller with its widgets; returns once the cloud figure is in.
    SynDataController* Open() {
        auto* root = engine::GameObject::Create("SynData");
        auto text = [&](const char* name) {
            return engine::Ref<engine::ui::Text>(
                engine::GameObject::Create(name, root)->AddComponent<engine::ui::Text>());
        };
        auto* keep = engine::GameObject::Create("Keep", root);
        auto* ctl = root->AddComponent<SynDataController>();
        ctl->localStage = text("Local");
        ctl->cloudStage = text("Cloud");
        // btnHome is the keep-local button; the tests check its active state.
        ctl->btnHome = engine::Ref<engine::GameObject>(keep);
        // An empty label and "..." both count as still waiting. Other text ends the wait, "N/A"
        // and "--" included, so the missing and the unreadable save can be tested through here
        // too.
        Pump([&] { return ctl->cloudStage->text != "" && ctl->cloudStage->text != "..."; });
        return ctl;
    }
};

// A save's overall stage is stage + zone * 10 - 10, so zone 2 stage 6 is 16. Against a local 5
// that is 11 ahead and hides the button; zone 2 stage 5 is 15, exactly 10 ahead, and keeps it. In
// the last row the cloud has 3 and the local save 12.
TEST_F(SynDataControllerTest, TheKeepLocalButtonHidesOnlyBeyondTenStagesAhead) {
    struct Case {
        int cloudZone, cloudStage, localZone, localStage;
        bool keepShown;
    } cases[] = {
        {2, 6, 1, 5, false},  // cloud 16, local 5
        {2, 5, 1, 5, true},   // cloud 15, local 5
        {1, 3, 2, 2, true},   // the local save is ahead
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(server_->Seed({SaveGameConfig::GetDeviceID(), c.cloudZone, c.cloudStage}, error)) << error;
        SignIn();
        SetLocal(c.localZone, c.localStage);
        auto* ctl = Open();
        const int cloud = c.cloudStage + c.cloudZone * 10 - 10;
        EXPECT_EQ(ctl->cloudStage->text, std::to_string(cloud));
        EXPECT_EQ(ctl->localStage->text, std::to_string(c.localStage + c.localZone * 10 - 10));
        EXPECT_EQ(ctl->btnHome->activeSelf(), c.keepShown) << "cloud " << cloud;
        // The same rule asked directly, cloud figure first; it answers "hidden", the opposite of
        // keepShown.
        EXPECT_EQ(SynDataController::HidesKeepLocal(cloud, c.localStage + c.localZone * 10 - 10), !c.keepShown);
        engine::Destroy(ctl->gameObject());
        engine_.Frame();
    }
}

TEST_F(SynDataControllerTest, NoCloudSaveShowsNAAndAnUnreadableOneShowsDashes) {
    SignIn();
    auto* none = Open();
    EXPECT_EQ(none->cloudStage->text, "N/A");
    EXPECT_TRUE(none->btnHome->activeSelf());
    engine::Destroy(none->gameObject());
    engine_.Frame();

    // Failing starts only after the sign-in, which needs a working server, and ends once Open has
    // its figure.
    server_->SetFailStatus(500);
    auto* failed = Open();
    server_->SetFailStatus(0);
    EXPECT_EQ(failed->cloudStage->text, "--");
    EXPECT_TRUE(failed->btnHome->activeSelf());
}

}  // namespace
