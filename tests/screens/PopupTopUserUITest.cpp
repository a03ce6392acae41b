// The leaderboard popup of the host: its bests refreshed as it opens (only
// while logged in), and the rows it is given in its cells.
#include <string>

#include "data/PlayerSaveLoginDBModel.h"
#include "engine/Preferences.h"
#include "online/TopUserManager.h"
#include "screens/HostFixture.h"
#include "screens/PopupTopUserUI.h"

namespace screenstest {
namespace {

using quorvel::online::TopUserModel;
using quorvel::screens::PopupTopUserUI;

// Opens the real leaderboard popup in a running host. A test puts preferences and login state in
// place first and then calls Open, since the popup refreshes its bests while it opens.
class PopupTopUserUITest : public HostFixture {
protected:
    // As the program does: the real popup's template before the host is made.
    void SetUp() override {
        PopupTopUserUI::RegisterTemplate();
        HostFixture::SetUp();
    }

    // Gives the popup 30 frames to come up before looking for it under the host. The check in here
    // does not stop the test, so callers assert the pointer before using it.
    PopupTopUserUI* Open() {
        host->ShowPopupTopUser();
        engine->RunFrames(30);
        auto* ui = host->gameObject()->GetComponentInChildren<PopupTopUserUI>();
        EXPECT_NE(ui, nullptr);
        return ui;
    }
};

TEST_F(PopupTopUserUITest, TheBestsShowWhatWasKeptOnlyWhileLoggedIn) {
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("topLevel", 14);
    prefs.SetInt("topStar", 0);
    prefs.SetString("topCombatPower", "25000");
    quorvel::online::TopUserManager::GetInstance();  // loads the three bests

    auto* store = quorvel::data::PlayerManager::GetInstance();
    store->_playerSaveLoginDBModel = std::make_shared<quorvel::data::PlayerSaveLoginDBModel>();
    // The test takes login 3 as logged in and 0, further down, as logged out.
    store->_playerSaveLoginDBModel->login = 3;
    PopupTopUserUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->reLoadStar && ui->reLoadLevel && ui->reLoadCP);
    EXPECT_EQ(ui->lblBestStage->text, "14");
    EXPECT_EQ(ui->lblBestCP->text, "25,000");
    EXPECT_NE(ui->lblNote->text, quorvel::shell::Lang::GetInstance()->getString("leaderboard_logged_out"));
    host->CloseCurrentPopup();
    engine->RunFrames(30);
    // Reads the flags through the pointer from before the close, so the popup object has to
    // outlive its closing.
    EXPECT_FALSE(ui->reLoadStar || ui->reLoadLevel || ui->reLoadCP);

    store->_playerSaveLoginDBModel->login = 0;
    ui = Open();
    EXPECT_EQ(ui->lblBestStage->text, "0") << "logged out: the bests read 0";
    EXPECT_EQ(ui->lblBestCP->text, "0");
    EXPECT_EQ(ui->lblNote->text, quorvel::shell::Lang::GetInstance()->getString("leaderboard_logged_out"));
    EXPECT_EQ(prefs.GetString("topCombatPower"), "25000") << "and the kept ones stay";
}

// One open popup gets three row counts in turn, so each ShowRows has to undo the one before: no
// rows, then two, then two more than there are cells.
TEST_F(PopupTopUserUITest, RowsFillTheCellsInOrderAndTheRestHide) {
    PopupTopUserUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    const size_t cells = ui->cells.size();
    ASSERT_GE(cells, 2u);
    for (size_t count : {size_t{0}, size_t{2}, cells + 2}) {
        SCOPED_TRACE(count);
        std::vector<TopUserModel> rows(count);
        for (size_t i = 0; i < count; ++i) {
            rows[i].rank = static_cast<int64_t>(i + 1);
            // Points fall by 1000 a row, so the second row holds 120000 - 1000 = 119000, which the
            // last checks expect as 119K.
            rows[i].point = 120000 - static_cast<int64_t>(i) * 1000;
            rows[i].userName = "Player" + std::to_string(i + 1);
            rows[i].location = "VN";
        }
        ui->ShowRows(rows);
        for (size_t i = 0; i < cells; ++i) {
            auto* cell = ui->cells[i].get();
            ASSERT_NE(cell, nullptr);
            // With more rows than cells, i stays below count throughout: all cells show, and the
            // two extra rows have none.
            EXPECT_EQ(cell->gameObject()->activeSelf(), i < count) << i;
        }
        EXPECT_EQ(ui->lblNote->gameObject()->activeSelf(), count == 0);
    }
    // Still filled from the last round, the one with more rows than cells.
    auto* second = ui->cells[1].get();
    EXPECT_EQ(second->lblRank->text, "2");
    EXPECT_EQ(second->lblUserName->text, "Player2");
    EXPECT_EQ(second->lblRankValue->text, "119K") << "the game's money format";
    EXPECT_EQ(second->lblCountry->text, "VN");
}

}  // namespace
}  // namespace screenstest
