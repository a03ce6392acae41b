// The cloud save: the table payload, and the push and the pull against the
// real local game server over loopback, on a real save in a temporary folder.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "LocalServerFixture.h"
#include "data/CraftDBModel.h"
#include "data/ItemsDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PlayerManager.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ServiceSlot.h"
#include "engine/WorkQueue.h"
#include "online/CloudSaveLimits.h"
#include "online/Crc32.h"
#include "online/DataResponse.h"
#include "online/LoginController.h"
#include "online/OnlineServices.h"
#include "online/SyndataManager.h"
#include "shell/StringToolbox.h"

using namespace quorvel;
using namespace quorvel::online;
using data::PlayerManager;
using Toolbox = quorvel::shell::StringToolbox;

namespace {

// Tests the cloud save from its packed payloads up to whole transfers. The payload tests need no
// server; the others sign in to a local game server, seed a small save and drive push and pull
// coroutines frame by frame, then compare the save, the stored versions and checksums, the log and
// the server's copy. Some fork a child and kill it while pulled rows are written, then reopen the
// save to see which state survived. Preferences, session, pacing and the table hook are
// process-wide, so the fixtures reset them, and the store must be open before sign-in and
// transfers.
TEST(CloudPayload, Crc32CheckValues) {
    EXPECT_EQ(Crc32::ComputeChecksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32::ComputeChecksum(""), 0u);
    EXPECT_EQ(Crc32::ComputeChecksum("a"), 0xE8B7BE43u);
    EXPECT_EQ(Crc32::ComputeChecksum("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // The length is given because the text starts with a zero byte: taken as a plain C string it
    // would end there and give the checksum of the empty text, 0.
    EXPECT_EQ(Crc32::ComputeChecksum(std::string_view("\0\xff", 2)), 0x6CDBFD72u);
}

// Follows one item through both layers, the packed record and the packed list of records, and
// back. It also pins that packing is repeatable, which the checksum comparison of a push relies
// on: equal rows must give equal text.
TEST(CloudPayload, RecordsRoundTripAndBadPiecesAreSkipped) {
    data::ItemsDBModel item;
    item.counterID = 7;
    item.id = 1002;
    item.level = 3;
    item.numb = 2;
    const std::string record = data::ZipDataToolbox::GetZipJsonData(item);
    ASSERT_FALSE(record.empty());
    const std::string payload = SyndataManager::PackRecords({record});
    EXPECT_EQ(Toolbox::Base64ZipDecodeString(payload), record + "#") << "one record and one '#'";
    EXPECT_EQ(SyndataManager::PackRecords({record}), payload) << "the same rows pack the same";
    // No rows pack to an empty text rather than to a packed empty list, so the tests below can use
    // an empty payload for a table without rows.
    EXPECT_EQ(SyndataManager::PackRecords({}), "");

    auto rows = SyndataManager::UnpackDataServer("ItemsDBModel", payload);
    ASSERT_EQ(rows.size(), 1u);
    const auto back = std::any_cast<std::shared_ptr<data::ItemsDBModel>>(rows[0]);
    EXPECT_EQ(back->counterID, 7);
    EXPECT_EQ(back->id, 1002);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->numb, 2);

    EXPECT_EQ(SyndataManager::SplitRecords(Toolbox::Base64ZipEncodeString("a#b#")),
              (std::vector<std::string>{"a", "b"}));
    // A piece that is not packed text is skipped; the others still come back.
    const std::string mixed = Toolbox::Base64ZipEncodeString("!!not-base64!!#" + record + "#QUJD#");
    // The text splits into three pieces and only the middle one is a real item record, so exactly
    // one row comes back.
    EXPECT_EQ(SyndataManager::UnpackDataServer("ItemsDBModel", mixed).size(), 1u);
    // Only the eleven synchronised tables are known, whatever a text says.
    EXPECT_TRUE(SyndataManager::UnpackDataServer("PlayerSaveLoginDBModel", payload).empty());
    EXPECT_FALSE(SyndataManager::IsSyncedTable("PlayerSaveLoginDBModel"));
    // Here the outer text itself cannot be unpacked, so there are no pieces to split; the result
    // is an empty list and not an exception.
    EXPECT_TRUE(SyndataManager::UnpackDataServer("ItemsDBModel", "%%%").empty());
}

// A component to run the flows on.
class Runner : public engine::Component {};

// Adds an open, signed-in save and a component for coroutines to the local server. The helpers
// turn a transfer that spans many frames into a plain call that returns its report.
class CloudSaveTest : public onlinetest::LocalServerFixture {
protected:
    // The order matters: the base points the data folder at this test's device, then the
    // preferences are opened and emptied, then the session is reset so that OpenStore works on the
    // new folder. Sign-in needs both the store and the running server.
    void SetUp() override {
        LocalServerFixture::SetUp();
        auto& prefs = engine::Preferences::Shared();
        prefs.Open(device_.Path());
        prefs.DeleteAll();
        quorvel::shell::GameSession::Current().ResetAll();
        OpenStore();
        // The pacing is shared by the process; TearDown puts the defaults back. The pauses are
        // zero so that a transfer ends well inside the ten seconds Pump allows.
        SyndataManager::pacing() = {0.0f, 0.0f, 5.0};
        runner_ = engine::GameObject::Create("runner")->AddComponent<Runner>();
        ASSERT_TRUE(SignIn());
        // A save with something in the tables that start empty.
        auto& conn = Conn();
        data::MainHeroesDBModel hero;
        hero.charID = 1;
        hero.level = 4;
        conn.Insert(hero);
        // Gives rows with counterID 1 to 3, ids 1001 to 1003 and amounts 1 to 3. Later tests look
        // up rows 1, 2 and 3 by key and expect a count of exactly three, so a change here breaks
        // them.
        for (int i = 1; i <= 3; ++i) {
            data::ItemsDBModel item;
            item.counterID = i;
            item.id = 1000 + i;
            item.numb = i;
            conn.Insert(item);
        }
        Player().money = 5000;
        Player().zoneID = 2;
        Player().stageID = 4;
        // Saving is followed by a frame here and in the tests, which read the stored row only
        // after it; a check made straight after SavePlayerData could still see the old row.
        store_->SavePlayerData();
        engine_.Frame();
    }
    // Waiting main-thread work runs first, while the store and the services it may use still
    // exist. The base comes last because it stops the server that a transfer could still be
    // talking to.
    void TearDown() override {
        engine::WorkQueue::Main().RunPending();
        SyndataManager::pacing() = {};
        engine::ServiceSlots::ClearAll();
        quorvel::shell::GameSession::Current().ResetAll();
        LocalServerFixture::TearDown();
    }

    // Also plays the restart: after ResetAll the old store_ is stale, and Conn and Player go
    // through that pointer, so a test must call this before it uses either of them again.
    void OpenStore() {
        store_ = PlayerManager::GetInstance();
        store_->SetPlayerData(store_->GetSavePlayerDataModel());
    }
    engine::SqliteConnection& Conn() { return *store_->ds->_connection; }
    data::PlayerDataModel& Player() { return *store_->_playerdata; }
    // Reads the row in the database, while Player() is the profile in memory. Tests compare the
    // two to tell whether a save really landed. It throws when the table has no row.
    data::PlayerDataModel StoredPlayer() { return Conn().First<data::PlayerDataModel>().value(); }

    // Waits for the login callback for at most Pump's default time and counts silence as a failed
    // login. The main queue is then drained, so that work the login left there is done before the
    // test goes on.
    bool SignIn() {
        std::optional<bool> ok;
        LoginController::SilentLogin([&](bool b) { ok = b; });
        Pump([&] { return ok.has_value(); });
        engine::WorkQueue::Main().RunPending();
        return ok.value_or(false);
    }

    // Runs one push to its end. If no report arrives in time, the check records a failure and an
    // empty report is returned, so the caller's own checks still run instead of reading an unset
    // value.
    SyndataManager::PushReport Push(SyndataManager::PushMode mode = SyndataManager::PushMode::Changed) {
        std::optional<SyndataManager::PushReport> report;
        runner_->StartCoroutine(SyndataManager::PushAllData(
            nullptr, [&](const SyndataManager::PushReport& r) { report = r; }, mode));
        Pump([&] { return report.has_value(); });
        EXPECT_TRUE(report.has_value()) << "the push did not end";
        return report.value_or(SyndataManager::PushReport{});
    }

    // eachFrame is called from the wait condition, so it runs before the first pumped frame,
    // between frames, and once more when the report is already there. Callbacks that must act once
    // therefore keep a flag of their own.
    SyndataManager::PullReport Pull(const std::function<void()>& eachFrame = {}) {
        std::optional<SyndataManager::PullReport> report;
        runner_->StartCoroutine(
            SyndataManager::PullAllData(nullptr, nullptr, [&](const SyndataManager::PullReport& r) { report = r; }));
        Pump([&] {
            if (eachFrame) eachFrame();
            return report.has_value();
        });
        EXPECT_TRUE(report.has_value()) << "the pull did not end";
        return report.value_or(SyndataManager::PullReport{});
    }

    std::map<std::string, int> Versions() {
        std::map<std::string, int> v;
        for (const char* t : SyndataManager::All_TABLE) v[t] = SyndataManager::GetDataVersion(t);
        return v;
    }
    // Needs a finished sign-in: the id is kept as text in the login row, and stoll throws if that
    // text is not a number.
    int64_t UserId() { return std::stoll(*store_->_playerSaveLoginDBModel->userId); }
    std::optional<server::StoredData> Cloud(const std::string& table) {
        return server_->store().GetData(UserId(), table);
    }
    // Counts the lines that start with the prefix, not those that merely contain it. A line
    // "[SaveGame2Server] Table ..." is thus not counted for the prefix "[SaveGame2Server] Upload
    // ".
    static int Count(const engine::LogCapture& log, const std::string& prefix) {
        int n = 0;
        for (const auto& line : log.Texts()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    PlayerManager* store_ = nullptr;
    Runner* runner_ = nullptr;
};

TEST_F(CloudSaveTest, ASecondPushWithoutAChangeSendsNothing) {
    const auto first = Push();
    EXPECT_EQ(first.failed, 0);
    EXPECT_GE(first.sent, 4) << "player, heroes, items and the default rows";
    // With no failure, each of the eleven synchronised tables was either sent or had no rows, so
    // the two numbers must add up to all of them.
    EXPECT_EQ(first.sent + first.empty, 11);
    for (const char* t : SyndataManager::All_TABLE)
        if (Cloud(t)) {
            EXPECT_NE(SyndataManager::StoredChecksum(t), 0u) << t;
        }

    engine::LogCapture log;
    const auto second = Push();
    EXPECT_EQ(second.sent, 0);
    // Tables without rows are counted apart from unchanged ones, so this number equals what the
    // first push sent and not eleven.
    EXPECT_EQ(second.unchanged, first.sent);
    EXPECT_EQ(Count(log, "[SaveGame2Server] Upload "), 0);
    for (const char* t : SyndataManager::All_TABLE)
        if (Cloud(t)) {
            EXPECT_TRUE(log.Has(std::string("[SaveGame2Server] Table ") + t + " is nochange -> nothing to save.")) << t;
        }
}

// Changes a single row and checks that the cost stays at one upload, and that the versions of the
// other ten tables do not move.
TEST_F(CloudSaveTest, OneChangedItemSendsOnlyItsTableAndRaisesOnlyItsVersion) {
    Push();
    const auto before = Versions();
    auto item = Conn().Find<data::ItemsDBModel>(2).value();
    item.numb = 40;
    Conn().Update(item);
    engine::LogCapture log;
    const auto report = Push();
    EXPECT_EQ(report.sent, 1);
    EXPECT_EQ(Count(log, "[SaveGame2Server] Upload "), 1);
    EXPECT_TRUE(log.Has("[SaveGame2Server] Upload ItemsDBModel finished, server response: True"));
    auto after = Versions();
    EXPECT_EQ(after["ItemsDBModel"], before.at("ItemsDBModel") + 1);
    // Puts the one raised entry back so that the two whole maps can be compared, which catches a
    // move in any other table.
    after["ItemsDBModel"] = before.at("ItemsDBModel");
    EXPECT_EQ(after, before);
    // A push sends the version held locally and raises it once the server has accepted. With the
    // local version at 1 after the first push, the second stores 1 in the cloud and leaves 2 here.
    EXPECT_EQ(Cloud("ItemsDBModel")->ver, before.at("ItemsDBModel"));
}

TEST_F(CloudSaveTest, ARefusedPushCommitsNothingAndTheNextPushSendsAgain) {
    server_->SetFailStatus(500);
    const auto refused = Push();
    EXPECT_EQ(refused.sent, 0);
    EXPECT_GE(refused.failed, 4);
    for (const char* t : SyndataManager::All_TABLE) {
        // Checksum 0 and version 0 are the state before any push. If a refused table kept its new
        // checksum, the next push would take it for unchanged and never send it.
        EXPECT_EQ(SyndataManager::StoredChecksum(t), 0u) << t;
        EXPECT_EQ(SyndataManager::GetDataVersion(t), 0) << t;
    }
    server_->SetFailStatus(0);
    const auto retried = Push();
    // Exactly the tables that failed before are sent now, which shows that nothing from the
    // refused push was remembered as done.
    EXPECT_EQ(retried.sent, refused.failed);
    EXPECT_EQ(retried.failed, 0);
    EXPECT_EQ(SyndataManager::GetDataVersion("PlayerDataModel"), 1);
}

TEST_F(CloudSaveTest, AnExpiredSessionLogsInOnceSilentlyThenStops) {
    Push();
    Player().money = 6000;
    store_->SavePlayerData();
    engine_.Frame();
    // The server does not accept this token, so the first upload is answered as expired. The push
    // then logs in by itself and sends the same table again, which is why one table is still
    // reported as sent.
    KvrHttpClient::JWT_KEY = "an-old-token";
    {
        engine::LogCapture log;
        const auto report = Push();
        EXPECT_EQ(report.sent, 1);
        EXPECT_FALSE(report.stopped);
        EXPECT_EQ(Count(log, "LoginUser => params:"), 1);
    }
    // A server that keeps answering "expired": one new login, then the push stops.
    Player().money = 7000;
    store_->SavePlayerData();
    engine_.Frame();
    // Taken before the failing push. It must be unchanged afterwards, or the profile with 7000
    // would count as already uploaded.
    const uint32_t crc = SyndataManager::StoredChecksum("PlayerDataModel");
    // 403 is the status this client treats as an expired session. The server gives it to the new
    // login as well, so a push without a limit on logins would go round for ever.
    server_->SetFailStatus(403);
    engine::LogCapture log;
    const auto report = Push();
    server_->SetFailStatus(0);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.sent, 0);
    EXPECT_EQ(Count(log, "LoginUser => params:"), 1);
    EXPECT_EQ(Count(log, "[SaveGame2Server] Upload "), 1) << "the new login was refused too: nothing more is sent";
    EXPECT_EQ(SyndataManager::StoredChecksum("PlayerDataModel"), crc);
}

TEST_F(CloudSaveTest, TwoPushesAtOnceSendEachTableOnce) {
    // The delay keeps the first push's requests open long enough for the second push to meet them.
    server_->SetDelayMs(40);
    engine::LogCapture log;
    std::optional<SyndataManager::PushReport> a, b;
    runner_->StartCoroutine(SyndataManager::PushAllData(nullptr, [&](const auto& r) { a = r; }));
    runner_->StartCoroutine(SyndataManager::PushAllData(nullptr, [&](const auto& r) { b = r; }));
    Pump([&] { return a && b; });
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->failed + b->failed, 0);
    // At least one table must have been found in transfer by the other push and been left to it;
    // without that the two pushes never overlapped and the test would show nothing.
    EXPECT_GE(a->busy + b->busy, 1);
    for (const char* t : SyndataManager::All_TABLE)
        if (Cloud(t)) {
            EXPECT_EQ(Count(log, std::string("[SaveGame2Server] Upload ") + t + " finished"), 1) << t;
        }
}

// Covers the three fates of local data in a pull: changed rows are replaced, a table the cloud has
// nothing for is kept, and a save made while the pull runs is dropped.
TEST_F(CloudSaveTest, APullReplacesTheTablesAndNoOtherWriteLandsOnThem) {
    Push();
    const int cloudMoney = Player().money;
    // Changes made after the push, which the pull takes back.
    Player().money = 1;
    store_->SavePlayerData();
    Conn().DeleteByKey<data::ItemsDBModel>(3);
    // A table the cloud holds nothing for stays as it is.
    ASSERT_EQ(Conn().Count<data::CraftDBModel>(), 0);
    data::CraftDBModel craft;
    craft.id = 1;
    craft.craftID = 5;
    Conn().Insert(craft);
    engine_.Frame();
    // Makes sure the local change has reached the database. Otherwise finding the cloud's money
    // afterwards would not prove that the pull replaced anything.
    ASSERT_EQ(StoredPlayer().money, 1);

    bool saved = false;
    const auto report = Pull([&] {
        // The stamina loop saves the profile while the pull runs.
        if (!saved && SyndataManager::WritesHeld()) {
            // Stamina 99 marks this write, so the checks below can tell it from the cloud's row.
            // It is made in memory and saved the normal way, the path that the hold must stop.
            Player().stamina = 99;
            store_->SavePlayerData();
            saved = true;
        }
    });
    ASSERT_TRUE(report.applied) << report.reason;
    engine_.Frame();
    EXPECT_EQ(StoredPlayer().money, cloudMoney);
    EXPECT_NE(StoredPlayer().stamina, 99) << "the held write did not land";
    EXPECT_TRUE(Conn().Find<data::ItemsDBModel>(3).has_value());
    EXPECT_EQ(Conn().Count<data::CraftDBModel>(), 1);
    // After a pull the local version equals the cloud's, unlike after a push, where it is one
    // higher. Tables the cloud does not hold stay at 0.
    for (const char* t : SyndataManager::All_TABLE)
        EXPECT_EQ(SyndataManager::GetDataVersion(t), Cloud(t) ? Cloud(t)->ver : 0) << t;

    // Until the restart the save stays closed to writes; a reopened store writes again.
    EXPECT_TRUE(SyndataManager::WritesHeld());
    // The profile in memory is still the one from before the pull. Letting it be saved now would
    // overwrite the pulled row, so the hold lasts until the store is opened again.
    Player().money = 2;
    store_->SavePlayerData();
    engine_.Frame();
    EXPECT_EQ(StoredPlayer().money, cloudMoney);
    quorvel::shell::GameSession::Current().ResetAll();
    OpenStore();
    EXPECT_FALSE(SyndataManager::WritesHeld());
    Player().money = 3;
    store_->SavePlayerData();
    engine_.Frame();
    EXPECT_EQ(StoredPlayer().money, 3);
}

TEST_F(CloudSaveTest, APullWithAnExpiredSessionLogsInOnceAndGoesOn) {
    Push();
    KvrHttpClient::JWT_KEY = "an-old-token";
    engine::LogCapture log;
    const auto report = Pull();
    EXPECT_TRUE(report.applied) << report.reason;
    EXPECT_EQ(Count(log, "LoginUser => params:"), 1);
    // The first request was answered as expired, so the same table is asked for a second time
    // after the login; the pull does not skip it or start on the next one.
    EXPECT_EQ(Count(log, "[SaveRemoteData2Local] Start pulling PlayerDataModel"), 2) << "asked again after the login";
}

TEST_F(CloudSaveTest, APullWithATableTimingOutAppliesNothingAndIgnoresTheLateAnswer) {
    Push();
    const int itemsVersion = SyndataManager::GetDataVersion("ItemsDBModel");
    // Makes the local profile differ from the cloud's, so that a pull applied in part, or a late
    // answer taken in, would show as a changed amount.
    Player().money = 777;
    store_->SavePlayerData();
    engine_.Frame();
    // Short, so that the unanswered table is given up well before Pump's own limit ends the wait.
    SyndataManager::pacing().timeout = 0.4;
    engine::LogCapture log;
    const auto report = Pull([&] {
        // The server stops answering once the first three tables came.
        if (log.Has("[SaveRemoteData2Local] Finished AllyHeroesDBModel")) server_->SetNeverAnswer(true);
    });
    EXPECT_FALSE(report.applied);
    EXPECT_EQ(report.failedTable, "ItemsDBModel");
    EXPECT_TRUE(log.Has("[PullAllData] Timeout fetching table: ItemsDBModel"));
    // Three tables that arrived and the one that timed out make four; the remaining seven are not
    // asked for.
    EXPECT_EQ(Count(log, "[SaveRemoteData2Local] Start pulling "), 4) << "the pull stops at the first missing table";
    // The held answer arrives late and changes nothing.
    server_->SetNeverAnswer(false);
    // The condition never holds, so this simply runs frames for 0.3 seconds and gives the released
    // answer time to arrive and be handled.
    Pump([] { return false; }, 0.3);
    EXPECT_EQ(StoredPlayer().money, 777);
    EXPECT_EQ(SyndataManager::GetDataVersion("ItemsDBModel"), itemsVersion);
    EXPECT_FALSE(SyndataManager::WritesHeld());
    Player().money = 778;
    store_->SavePlayerData();
    engine_.Frame();
    EXPECT_EQ(StoredPlayer().money, 778) << "writes go on after a failed pull";
}

TEST_F(CloudSaveTest, KeepingTheLocalSaveReplacesACloudThatIsAhead) {
    // Three pushes go up with versions 0, 1 and 2, so the cloud ends at 2 while the local version
    // is one ahead.
    for (int money : {100, 200, 300}) {
        Player().money = money;
        store_->SavePlayerData();
        engine_.Frame();
        Push();
    }
    ASSERT_EQ(Cloud("PlayerDataModel")->ver, 2);
    // Another device's save: no versions, no checksums, other progress.
    engine::Preferences::Shared().DeleteAll();
    Player().money = 4242;
    store_->SavePlayerData();
    engine_.Frame();
    // With the preferences gone the local version is 0, below the cloud's 2. The ordinary push
    // must lose here, because it cannot know which of the two saves the player wants.
    const auto plain = Push();
    EXPECT_GE(plain.failed, 1) << "an older version does not overwrite the cloud";
    EXPECT_TRUE(plain.cloudNewer) << "the cloud is newer: the player is asked";
    EXPECT_TRUE(plain.stopped) << "and nothing more is sent meanwhile";
    EXPECT_EQ(Cloud("PlayerDataModel")->ver, 2);

    const auto keep = Push(SyndataManager::PushMode::Everything);
    EXPECT_EQ(keep.failed, 0);
    EXPECT_FALSE(keep.cloudNewer);
    EXPECT_EQ(keep.sent + keep.empty, static_cast<int>(SyndataManager::kTableCount))
        << "every non-empty table, changed or not";
    // The copy that replaces the cloud's 2 goes up as 3, not as the local 0, so other devices see
    // it as the newer one.
    EXPECT_EQ(Cloud("PlayerDataModel")->ver, 3) << "sent above the cloud's version";
    const auto rows = SyndataManager::UnpackDataServer("PlayerDataModel", Cloud("PlayerDataModel")->keyData);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<data::PlayerDataModel>>(rows[0])->money, 4242);
    // The forced push also has to store checksums and versions like an ordinary one; otherwise
    // each later push would send the tables again or be refused.
    EXPECT_EQ(Push().sent, 0) << "and the next push finds nothing changed";
}

TEST_F(CloudSaveTest, AGameKilledDuringTheApplyKeepsThePreviousSave) {
    // The cloud's copy: the save as it is now, with a thousand more items.
    std::array<std::string, SyndataManager::kTableCount> payloads;
    std::array<int, SyndataManager::kTableCount> versions{};
    {
        // The larger save exists only inside this transaction. The tables are packed through the
        // same connection, which sees its own uncommitted rows, and the rollback then leaves the
        // small save on disk.
        engine::SqliteTransaction tx(Conn());
        // The keys start at 100 to stay clear of the three seeded items, and 1000 rows make the
        // items table large enough to be told apart from a partly written one.
        for (int i = 100; i < 1100; ++i) {
            data::ItemsDBModel item;
            item.counterID = i;
            item.id = 1001;
            Conn().Insert(item);
        }
        Player().money = 999999;
        Conn().Update(Player());
        for (size_t i = 0; i < SyndataManager::kTableCount; ++i)
            payloads[i] = SyndataManager::PackTable(SyndataManager::All_TABLE[i]).value_or("");
        tx.Rollback();
    }
    // Confirms the rollback: from here on 999999 or more than three items can only come from the
    // payloads.
    ASSERT_EQ(StoredPlayer().money, 5000);
    ASSERT_EQ(Conn().Count<data::ItemsDBModel>(), 3);

    // The child uses the pipe to say that it has reached the middle of the apply. Waiting for its
    // byte makes the moment of the kill exact, without sleeping and guessing.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game, stopped for good in the middle of writing the pulled tables.
        close(pipeFds[0]);
        // The hook is called while the tables are being written. At the items table it reports and
        // then sleeps for good, so the transaction stays open until the signal ends the process.
        OnlineServices::Get().tableApplied = [fd = pipeFds[1]](std::string_view table) {
            if (table != "ItemsDBModel") return;
            (void)!write(fd, "x", 1);
            for (;;) pause();
        };
        SyndataManager::ApplyPulledTables(payloads, versions);
        // Reached only if the hook never stopped the child. _exit skips the destructors and exit
        // handlers inherited from the parent, which would act on files and objects the parent
        // still owns.
        _exit(3);
    }
    // The parent must give up its own write end. Otherwise the read below would never see the end
    // of the pipe and would hang if the child died early.
    close(pipeFds[1]);
    char mark = 0;
    ASSERT_EQ(read(pipeFds[0], &mark, 1), 1) << "the child never reached the middle of the apply";
    // SIGKILL cannot be caught, so no cleanup and no rollback runs in the child; only what SQLite
    // finds on disk at the next open can bring the save back.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    quorvel::shell::GameSession::Current().ResetAll();
    OpenStore();
    EXPECT_EQ(StoredPlayer().money, 5000);
    EXPECT_EQ(Conn().Count<data::ItemsDBModel>(), 3);
    // SQLite's integrity check answers with a single row "ok" for a sound database, so counting
    // the other rows gives 0 when there is nothing to report.
    EXPECT_EQ(Conn().ExecuteScalar("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"), 0);
}

// Every row of every synchronised table, as JSON, in key order.
nlohmann::json SaveRows(engine::SqliteConnection& conn) {
    // Reads players, heroes, items and crafts into one value, so that two states of the save can
    // be compared with a single ==, down to each member of each row.
    nlohmann::json all;
    all["players"] = engine::json::Write(conn.GetAll<data::PlayerDataModel>());
    all["heroes"] = engine::json::Write(conn.GetAll<data::MainHeroesDBModel>());
    all["items"] = engine::json::Write(conn.GetAll<data::ItemsDBModel>());
    all["crafts"] = engine::json::Write(conn.GetAll<data::CraftDBModel>());
    return all;
}

// A pull writes its rows a thousand a frame inside one transaction: the save
// it leaves is the cloud's copy row for row, no other write lands between
// the steps, and a pull that dies half-way leaves the save as it was.
class SpreadPullTest : public CloudSaveTest {
protected:
    // Adds 4000 items to the three seeded ones. At a thousand rows a frame, 4003 items need
    // several frames, which leaves gaps between write steps for the tests to act in. One
    // transaction holds all the inserts, so there is one commit instead of 4000.
    void SetUp() override {
        CloudSaveTest::SetUp();
        engine::SqliteTransaction tx(Conn());
        for (int i = 100; i < 4100; ++i) {
            data::ItemsDBModel item;
            item.counterID = i;
            item.id = 1000 + i % 37;
            item.numb = i % 11;
            Conn().Insert(item);
        }
        tx.Commit();
    }
    // The hooks of these tests capture local variables by reference, which are gone by now, so the
    // hook is cleared before the base runs any remaining work.
    void TearDown() override {
        OnlineServices::Get().tableApplied = nullptr;
        CloudSaveTest::TearDown();
    }
};

TEST_F(SpreadPullTest, APullOverManyFramesLeavesTheCloudsCopyAndTakesNoOtherWrite) {
    ASSERT_EQ(Push().failed, 0);
    // Straight after a push without failures, the local rows are the cloud's rows, so this
    // snapshot serves as the expected result of the pull.
    const nlohmann::json cloud = SaveRows(Conn());
    // The local save moves on after the push.
    Conn().DeleteByKey<data::ItemsDBModel>(500);
    auto item = Conn().Find<data::ItemsDBModel>(2000).value();
    item.numb = 77;
    Conn().Update(item);
    Player().money = 1;
    store_->SavePlayerData();
    engine_.Frame();
    ASSERT_NE(SaveRows(Conn()), cloud);

    int frame = 0;
    std::map<std::string, int> appliedAt;
    // Notes in which frame each table was reported, so that the test can see whether the writing
    // was spread out.
    OnlineServices::Get().tableApplied = [&](std::string_view table) { appliedAt[std::string(table)] = frame; };
    int triedDuringTheApply = 0;
    const auto report = Pull([&] {
        ++frame;
        // Between two write steps, the stamina loop saves the profile.
        if (!appliedAt.empty() && appliedAt.size() < 4) {
            // Runs only once one to three tables are written and a fourth is still to come, so the
            // save is tried while the pull's transaction is open.
            Player().stamina = 99;
            store_->SavePlayerData();
            ++triedDuringTheApply;
        }
    });
    ASSERT_TRUE(report.applied) << report.reason;
    engine_.Frame();
    EXPECT_GE(triedDuringTheApply, 1) << "no write was tried while the rows went in";
    // The heroes are written before the items. A higher frame number for the items shows that at
    // least one frame ended between them, which is the gap the test needs.
    EXPECT_GT(appliedAt.at("ItemsDBModel"), appliedAt.at("MainHeroesDBModel")) << "the items came in one frame";
    EXPECT_EQ(SaveRows(Conn()), cloud);
    EXPECT_NE(StoredPlayer().stamina, 99) << "a held write landed inside the pull's transaction";
}

TEST_F(SpreadPullTest, APullStoppedWhileItWritesLeavesThePreviousSave) {
    ASSERT_EQ(Push().failed, 0);
    Conn().DeleteByKey<data::ItemsDBModel>(500);
    Player().money = 1;
    store_->SavePlayerData();
    engine_.Frame();
    const nlohmann::json before = SaveRows(Conn());

    bool stopped = false;
    // The hook only sets a flag. The runner is destroyed later, outside the coroutine, rather than
    // while the coroutine is still in the middle of this call.
    OnlineServices::Get().tableApplied = [&](std::string_view table) {
        // The pull's object goes away in the middle of the apply.
        if (table == "MainHeroesDBModel") stopped = true;
    };
    std::optional<SyndataManager::PullReport> report;
    runner_->StartCoroutine(SyndataManager::PullAllData(nullptr, nullptr, [&](const auto& r) { report = r; }));
    Pump([&] { return stopped || report.has_value(); });
    ASSERT_TRUE(stopped);
    // Destroying the object ends its coroutine with the transaction still open. The report
    // callback is then never called, and the hold on writes has to be released by the cleanup
    // alone.
    engine::Destroy(runner_->gameObject());
    engine_.Frame();
    engine_.Frame();
    EXPECT_FALSE(report.has_value());
    EXPECT_EQ(SaveRows(Conn()), before);
    EXPECT_FALSE(SyndataManager::WritesHeld()) << "nothing was applied: the save takes writes again";
    Player().money = 3;
    store_->SavePlayerData();
    engine_.Frame();
    EXPECT_EQ(StoredPlayer().money, 3);
    // The old pointer refers to a destroyed component, so the fixture gets a fresh runner.
    runner_ = engine::GameObject::Create("runner")->AddComponent<Runner>();
}

// Repeats the kill at points spread over the frames of a full pull, from the first table written
// to the finished pull. After each kill the save must equal either the whole state before the pull
// or the whole cloud copy.
TEST_F(SpreadPullTest, AGameKilledBetweenThePullsFramesKeepsOneWholeSave) {
    // The cloud's copy, packed on the frame (nothing may run beside it
    // before the children are forked: each starts that worker of its own).
    const nlohmann::json cloud = SaveRows(Conn());
    std::vector<std::pair<std::string, std::string>> copy;
    for (const char* table : SyndataManager::All_TABLE) {
        std::string payload = SyndataManager::PackTable(table).value_or("");
        if (!payload.empty()) copy.emplace_back(table, std::move(payload));
    }
    const int64_t user = UserId();
    // The local save moves on.
    Conn().DeleteByKey<data::ItemsDBModel>(500);
    Player().money = 1;
    // Written directly through the connection, so the snapshot on the next line already holds the
    // new amount without a frame in between.
    Conn().Update(Player());
    const nlohmann::json before = SaveRows(Conn());
    ASSERT_NE(before, cloud);
    const auto save = engine::DataFolder::Path() / PlayerManager::DB_NAME;
    // Closes the store before its file is copied, so that the copy holds the complete save and no
    // connection is still writing to it.
    quorvel::shell::GameSession::Current().ResetAll();
    const auto pristine = device_.Path() / "pristine.sqlite";
    std::filesystem::copy_file(save, pristine);

    // Each child pulls from a game server of its own that holds the copy,
    // and writes 't' for each table written, 'f' for each frame after the
    // first table, and 'd' once the pull applied ('x' when it did not). It
    // is killed at the n-th mark of a kind: the items alone take frames.
    struct Point {
        char mark;
        int count;
    };
    const std::vector<Point> points = {{'t', 1}, {'t', 2}, {'f', 1}, {'f', 2}, {'f', 3}, {'f', 4}, {'d', 1}};
    int killedBefore = 0, killedAfter = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        const Point& point = points[k];
        SCOPED_TRACE(std::string("killed at mark ") + point.mark + " " + std::to_string(point.count));
        // The side files go as well. SQLite would otherwise take a write-ahead log or journal left
        // by the killed child as belonging to the fresh copy and replay it into that.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(save.string() + suffix);
        std::filesystem::copy_file(pristine, save);
        OpenStore();
        const auto serverDir = data_.Path() / ("child" + std::to_string(k));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            const int fd = fds[1];
            auto give = [fd](const char* mark) { (void)!write(fd, mark, 1); };
            auto stop = [&give](const char* mark) {
                give(mark);
                for (;;) pause();
            };
            // Only the forking thread lives on in a child, so the parent's server threads do not
            // exist there. The child therefore starts a server of its own in its own folder.
            server::ServerOptions so;
            so.dataDir = serverDir;
            server::GameServer own(so);
            std::string error;
            if (!own.Start(error)) stop("x");
            SaveGameConfig::SetBaseAddress(own.BaseUrl());
            // The inherited token came from the parent's server; the child has to log in to the
            // new one.
            KvrHttpClient::JWT_KEY.clear();
            // The copy is stored under the parent's user id, so the new server must give this
            // device the same id, or the pull would find nothing.
            if (Login().userId != user) stop("x");
            for (const auto& [table, payload] : copy) own.store().PutData(user, table, payload, 1, 5);
            bool writing = false;
            OnlineServices::Get().tableApplied = [&](std::string_view) {
                writing = true;
                give("t");
            };
            std::optional<SyndataManager::PullReport> report;
            runner_->StartCoroutine(SyndataManager::PullAllData(
                nullptr, nullptr, [&](const SyndataManager::PullReport& r) { report = r; }));
            // The marks go out from the wait condition, thus between frames. The first f means
            // that the transaction has outlived the frame in which its first table was written.
            Pump([&] {
                if (writing) give("f");
                return report.has_value();
            });
            // A pull that gave no report in Pump's time counts as not applied too. After the mark
            // the child sleeps, so its end is always the parent's kill and never a normal exit.
            stop(report && report->applied ? "d" : "x");
        }
        close(fds[1]);
        int seen = 0;
        bool refused = false;
        char mark = 0;
        pollfd ready{fds[0], POLLIN, 0};
        // Counts only marks of the wanted kind and passes over the others: for {'f', 2} any t is
        // read and ignored. It also ends on an x, on a closed pipe, or when 20 seconds pass
        // without a mark, so a stuck child cannot hang the test.
        while (seen < point.count && !refused && poll(&ready, 1, 20000) == 1 && read(fds[0], &mark, 1) == 1) {
            refused = mark == 'x';
            if (mark == point.mark) ++seen;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        // (A worker beside the frame that an earlier test of this process
        // started does not run in a child: ctest runs each test alone.)
        ASSERT_FALSE(refused) << "the child's pull did not apply";
        ASSERT_EQ(seen, point.count) << "the child never got there";

        // The restart.
        quorvel::shell::GameSession::Current().ResetAll();
        OpenStore();
        EXPECT_FALSE(std::filesystem::exists(save.string() + ".bad")) << "the save opens as it is";
        EXPECT_EQ(Conn().ExecuteScalar("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"), 0);
        const nlohmann::json now = SaveRows(Conn());
        // Only two results are allowed. A save that is neither the one before nor the cloud's
        // fails the comparison below as a mixture of both.
        if (now == before) {
            ++killedBefore;
        } else {
            EXPECT_EQ(now, cloud) << "a part of the pull";
            ++killedAfter;
        }
        // Closes the store so that the next round can delete and replace the file under it.
        quorvel::shell::GameSession::Current().ResetAll();
    }
    // Both outcomes must have occurred; if all kills fell on one side of the commit, the rounds
    // would not have tested the switch from the old save to the new.
    EXPECT_GT(killedBefore, 0) << "no kill landed while the rows went in";
    EXPECT_GT(killedAfter, 0) << "the kill after the pull found the save before it";
    OpenStore();
}

// --- What a hostile or broken server may answer -----------------------------------

// The packed payload of rows given as JSON.
std::string PayloadOf(const std::vector<nlohmann::json>& rows) {
    // Packs each row by itself and then the list of them, the same two layers that
    // UnpackDataServer takes apart, so a bad payload fails on its content and not on its form.
    std::vector<std::string> records;
    for (const auto& row : rows) records.push_back(Toolbox::Base64ZipEncodeString(row.dump(2)));
    return SyndataManager::PackRecords(records);
}

TEST_F(CloudSaveTest, AHostileCloudCopyIsRefusedWholeAndChangesNothing) {
    Push();
    // The stored profile is the base of the bad rows. Each case built by the helper below differs
    // from it in one member, so a refusal can be put down to that member.
    const nlohmann::json player = engine::json::Write(StoredPlayer());
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json row = player;
        row[key] = std::move(value);
        return row;
    };
    data::MainHeroesDBModel hero;
    hero.charID = 1;
    hero.level = 4;
    nlohmann::json lacking = player;
    lacking.erase("diamond");
    const std::vector<nlohmann::json> manyPlayers(20000, player);
    // A record that unpacks to 1 MiB (of spaces around an object), many times over.
    const std::string bigRecord = Toolbox::Base64ZipEncodeString(std::string(1 << 20, ' ') + player.dump());
    // Forty records of 1 MiB each unpack to 40 MiB, yet the payload stays small because long runs
    // of spaces pack well. The size that has to be limited is therefore the unpacked one.
    const std::string bomb = SyndataManager::PackRecords(std::vector<std::string>(40, bigRecord));
    struct Case {
        const char* what;
        const char* table;
        std::string payload;
        int ver;
    };
    const std::vector<Case> cases = {
        {"a hero row as the profile", "PlayerDataModel", PayloadOf({engine::json::Write(hero)}), 1},
        {"a profile without diamonds", "PlayerDataModel", PayloadOf({lacking}), 1},
        {"money as text", "PlayerDataModel", PayloadOf({with("money", "lots")}), 1},
        {"money below zero", "PlayerDataModel", PayloadOf({with("money", -999999)}), 1},
        {"zone -3", "PlayerDataModel", PayloadOf({with("zoneID", -3)}), 1},
        {"stage -7", "PlayerDataModel", PayloadOf({with("stageID", -7)}), 1},
        {"zone 11", "PlayerDataModel", PayloadOf({with("zoneID", 11)}), 1},
        {"a 15 MiB name", "PlayerDataModel", PayloadOf({with("name", std::string(15 << 20, 'a'))}), 1},
        {"20,000 profiles", "PlayerDataModel", PayloadOf(manyPlayers), 1},
        {"a profile row of id 2", "PlayerDataModel", PayloadOf({with("id", 2)}), 1},
        {"version 2147483647", "PlayerDataModel", PayloadOf({player}), 2147483647},
        {"a negative version", "ItemsDBModel", Cloud("ItemsDBModel")->keyData, -5},
        {"records that unpack to 40 MiB", "PlayerDataModel", bomb, 1},
        {"a record that is not JSON", "ItemsDBModel",
         SyndataManager::PackRecords({Toolbox::Base64ZipEncodeString("hello")}), 1},
        {"four stars", "GameStageDBModel",
         PayloadOf({{{"id", 1},
                     {"stageID", 1},
                     {"zoneID", 1},
                     {"numbStar", 4},
                     {"dailyPlay", 1},
                     {"easyMode", 1},
                     {"normalMode", 0},
                     {"hardMode", 0}}}),
         1},
    };
    const auto before = Versions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Planted behind the server's own checks, as a hostile server would answer.
        const auto saved = Cloud(c.table);
        // Replaces one table while the others stay good, so the pull must refuse the whole copy
        // because of a single table and name that table in its report.
        ASSERT_TRUE(server_->store().PutData(UserId(), c.table, c.payload, 14, c.ver, nullptr, false));
        const auto started = std::chrono::steady_clock::now();
        const auto report = Pull();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "a pull stays short";
        EXPECT_FALSE(report.applied);
        EXPECT_EQ(report.failedTable, c.table);
        EXPECT_EQ(StoredPlayer().money, 5000);
        EXPECT_EQ(StoredPlayer().zoneID, 2);
        // The row counts catch a payload that was written in addition to the old rows, which the
        // money and zone checks on the first row could miss.
        EXPECT_EQ(Conn().Count<data::PlayerDataModel>(), 1);
        EXPECT_EQ(Conn().Count<data::ItemsDBModel>(), 3);
        EXPECT_EQ(Versions(), before);
        // Puts the earlier copy back, so each case starts from a good cloud and only its own table
        // can be the reason for the refusal.
        ASSERT_TRUE(server_->store().PutData(UserId(), c.table, saved ? saved->keyData : "", 14, saved ? saved->ver : 0,
                                             nullptr, false));
    }
    // After all the refusals a good copy is applied, which shows that the rejections above came
    // from the payloads and that a refused pull does not block later ones.
    EXPECT_TRUE(Pull().applied) << "the honest copy still comes";
}

TEST_F(CloudSaveTest, AnAnswerForAnotherTableOrUserIsRefused) {
    DataResponse answer;
    answer.userId = UserId();
    answer.key_name = "PlayerDataModel";
    answer.ver = 3;
    // An empty text means accepted; anything else is the reason for refusing. Having the plain
    // answer pass first shows that each refusal below comes from the one member that was changed.
    EXPECT_EQ(SyndataManager::CheckDownload(answer, "PlayerDataModel"), "");
    DataResponse otherTable = answer;
    otherTable.key_name = "ItemsDBModel";
    EXPECT_NE(SyndataManager::CheckDownload(otherTable, "PlayerDataModel"), "");
    DataResponse otherUser = answer;
    otherUser.userId = UserId() + 1;
    EXPECT_NE(SyndataManager::CheckDownload(otherUser, "PlayerDataModel"), "");
    DataResponse hugeVersion = answer;
    hugeVersion.ver = 2147483647;
    EXPECT_NE(SyndataManager::CheckDownload(hugeVersion, "PlayerDataModel"), "");
}

// At the upper limit a raise leaves the version where it is instead of passing the limit or
// wrapping round.
TEST_F(CloudSaveTest, VersionsStayInRangeAndNeverOverflow) {
    SyndataManager::SetDataVersion("ItemsDBModel", CloudSaveLimits::kMaxVersion);
    SyndataManager::IncreaseDataVersion("ItemsDBModel");
    EXPECT_EQ(SyndataManager::GetDataVersion("ItemsDBModel"), CloudSaveLimits::kMaxVersion);
    // A value stored by an older build from a hostile answer.
    engine::Preferences::Shared().SetInt("ItemsDBModel.ver", 2147483647);
    // 2147483647 is the largest 32-bit int, and adding one to it would overflow. A stored value
    // out of range is read as 0, so the next raise gives 1.
    EXPECT_EQ(SyndataManager::GetDataVersion("ItemsDBModel"), 0);
    SyndataManager::IncreaseDataVersion("ItemsDBModel");
    EXPECT_EQ(SyndataManager::GetDataVersion("ItemsDBModel"), 1);
}

// Builds by hand what a stop between the database commit and the saving of the preferences leaves
// behind: rows waiting in a table of the save. The next transfer must move them to the preferences
// before it decides what to send.
TEST_F(CloudSaveTest, VersionsOfACommittedPullReachThePreferencesAfterAStop) {
    Push();
    // A pull that committed, and a game stopped before its preferences were
    // saved: the versions wait in the save.
    Conn().ExecuteScript(
        "CREATE TABLE IF NOT EXISTS CloudPulledVersions (name TEXT PRIMARY KEY, ver INTEGER NOT NULL, crc TEXT NOT "
        "NULL);");
    const std::string crc = std::to_string(SyndataManager::StoredChecksum("ItemsDBModel"));
    // Wipes the stored checksum, which the preferences keep under the table's own name. Only the
    // value in the waiting row can bring it back.
    engine::Preferences::Shared().SetString("ItemsDBModel", "0");
    Conn().Execute("INSERT INTO CloudPulledVersions (name, ver, crc) VALUES ('ItemsDBModel', 7, ?)", crc);
    Conn().Execute("INSERT INTO CloudPulledVersions (name, ver, crc) VALUES ('CraftDBModel', 4, '')");
    engine::Preferences::Shared().SetInt("ItemsDBModel.ver", 0);
    Push();  // any later transfer settles them first
    // Exactly 7 also shows that the items were not uploaded: an accepted upload would have raised
    // the version to 8.
    EXPECT_EQ(SyndataManager::GetDataVersion("ItemsDBModel"), 7);
    EXPECT_EQ(SyndataManager::GetDataVersion("CraftDBModel"), 4);
    EXPECT_EQ(std::to_string(SyndataManager::StoredChecksum("ItemsDBModel")), crc) << "and the table is not sent again";
    // The rows are removed once they are taken over; left in place, they would set the versions
    // back at a later transfer.
    EXPECT_EQ(Conn().ExecuteScalar("SELECT COUNT(*) FROM CloudPulledVersions"), 0);

    // A whole pull leaves nothing waiting.
    ASSERT_TRUE(Pull().applied);
    EXPECT_EQ(Conn().ExecuteScalar("SELECT COUNT(*) FROM CloudPulledVersions"), 0);
    EXPECT_EQ(SyndataManager::GetDataVersion("PlayerDataModel"), Cloud("PlayerDataModel")->ver);
}

// --- Whole copies ------------------------------------------------------------------

TEST_F(CloudSaveTest, APushStoppedHalfWayWritesNothingAndTheNextSendsItsTablesAgainWhole) {
    ASSERT_EQ(Push().failed, 0);
    // The generation numbers the user's committed copies on the server. The client keeps the
    // number of the copy it matches in its preferences, and the next line checks that both sides
    // agree.
    const int64_t generation = server_->store().CopyGeneration(UserId());
    ASSERT_EQ(engine::Preferences::Shared().GetInt(SyndataManager::kCopyKey, -1), generation);
    const auto cloudPlayer = Cloud("PlayerDataModel")->keyData;
    const auto cloudItems = Cloud("ItemsDBModel")->keyData;
    // Two tables change; the server fails once the first of them went up.
    Player().money = 6100;
    store_->SavePlayerData();
    auto item = Conn().Find<data::ItemsDBModel>(1).value();
    item.numb = 55;
    Conn().Update(item);
    engine_.Frame();
    engine::LogCapture log;
    std::optional<SyndataManager::PushReport> report;
    runner_->StartCoroutine(SyndataManager::PushAllData(nullptr, [&](const auto& r) { report = r; }));
    Pump([&] {
        // The switch is thrown once the profile's upload has been logged, so the profile is
        // accepted and the items, sent after it, fail.
        if (log.Contains("Upload PlayerDataModel finished, server response: True")) server_->SetFailStatus(500);
        return report.has_value();
    });
    server_->SetFailStatus(0);
    ASSERT_TRUE(report);
    // Tables count as sent only when the whole copy is committed. The accepted profile is
    // therefore reported as failed along with the items, and both go up again next time.
    EXPECT_EQ(report->sent, 0);
    EXPECT_EQ(report->failed, 2) << "the player table went up but was not written, the items table failed";
    EXPECT_EQ(Cloud("PlayerDataModel")->keyData, cloudPlayer) << "half a copy is never written";
    EXPECT_EQ(Cloud("ItemsDBModel")->keyData, cloudItems);
    EXPECT_EQ(server_->store().CopyGeneration(UserId()), generation);

    const auto again = Push();
    EXPECT_EQ(again.sent, 2) << "both changed tables, whole";
    EXPECT_EQ(again.failed, 0);
    // Two tables were sent but the generation rises by one, because it counts committed copies and
    // not tables.
    EXPECT_EQ(server_->store().CopyGeneration(UserId()), generation + 1);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(SyndataManager::kCopyKey, -1), generation + 1);
    // The stored checksum is the CRC of the packed payload, kept as decimal text. Computing it
    // from the server's copy proves that the client remembers what was really written.
    EXPECT_EQ(std::to_string(Crc32::ComputeChecksum(Cloud("PlayerDataModel")->keyData)),
              engine::Preferences::Shared().GetString("PlayerDataModel"));
    EXPECT_EQ(std::to_string(Crc32::ComputeChecksum(Cloud("ItemsDBModel")->keyData)),
              engine::Preferences::Shared().GetString("ItemsDBModel"));
}

TEST_F(CloudSaveTest, APullDuringAnotherDevicesPushTakesOneWholeCopy) {
    ASSERT_EQ(Push().failed, 0);
    const int64_t generation = server_->store().CopyGeneration(UserId());
    // The other phone's copy: the same save with other money and another item.
    nlohmann::json other = engine::json::Write(StoredPlayer());
    other["money"] = 8080;
    data::ItemsDBModel extra;
    extra.counterID = 9;
    extra.id = 1009;
    extra.numb = 1;
    std::vector<nlohmann::json> items;
    for (const auto& row : Conn().GetAll<data::ItemsDBModel>()) items.push_back(engine::json::Write(row));
    items.push_back(engine::json::Write(extra));
    bool written = false;
    engine::LogCapture log;
    const auto report = Pull([&] {
        // It commits while this phone has read the player table only.
        if (written || !log.Has("[SaveRemoteData2Local] Finished PlayerDataModel")) return;
        // Set before the server calls: an ASSERT inside a lambda leaves only the lambda, so a
        // failed step would otherwise be tried again in each frame.
        written = true;
        const int64_t user = UserId();
        ASSERT_TRUE(
            server_->store().StageData(user, "otherphone1", "PlayerDataModel", PayloadOf({other}), 14, 5, generation));
        ASSERT_TRUE(
            server_->store().StageData(user, "otherphone1", "ItemsDBModel", PayloadOf(items), 14, 5, generation));
        // Staged tables become visible together at the commit, which names the generation they
        // were based on. The commit moves the generation on, and that is how the running pull can
        // notice that its profile belongs to an older copy.
        ASSERT_TRUE(server_->store()
                        .CommitCopy(user, "otherphone1", generation, {"PlayerDataModel", "ItemsDBModel"}, false)
                        .committed);
    });
    ASSERT_TRUE(written);
    ASSERT_TRUE(report.applied) << report.reason;
    EXPECT_TRUE(log.Contains("[PullAllData] The cloud copy changed during the pull"));
    EXPECT_EQ(StoredPlayer().money, 8080) << "the other phone's player table";
    // Three seeded items and the other phone's one make four. Three here beside a money of 8080
    // would be a mixture of two copies.
    EXPECT_EQ(Conn().Count<data::ItemsDBModel>(), 4) << "beside its items, not the older ones";
    EXPECT_EQ(engine::Preferences::Shared().GetInt(SyndataManager::kCopyKey, -1), generation + 1);
    EXPECT_EQ(Push().sent, 0) << "the save is that copy now: nothing to send";
}

TEST_F(CloudSaveTest, AGameKilledAtAnyPointOfThePullsApplyKeepsOneWholeSave) {
    // The cloud's copy: the save as it is now, with a thousand more items.
    std::array<std::string, SyndataManager::kTableCount> payloads;
    std::array<int, SyndataManager::kTableCount> versions{};
    // Version 7 differs from what the preferences hold before the pull, so the checks after a
    // restart can tell whether the versions came over.
    versions.fill(7);
    {
        engine::SqliteTransaction tx(Conn());
        for (int i = 100; i < 1100; ++i) {
            data::ItemsDBModel item;
            item.counterID = i;
            item.id = 1001;
            Conn().Insert(item);
        }
        Player().money = 999999;
        Conn().Update(Player());
        for (size_t i = 0; i < SyndataManager::kTableCount; ++i)
            payloads[i] = SyndataManager::PackTable(SyndataManager::All_TABLE[i]).value_or("");
        tx.Rollback();
    }
    // Only tables with a payload are written and reported by the hook, so this is the number of
    // marks a complete apply sends.
    int applied = 0;
    for (const auto& p : payloads) applied += p.empty() ? 0 : 1;
    const auto save = engine::DataFolder::Path() / PlayerManager::DB_NAME;
    quorvel::shell::GameSession::Current().ResetAll();
    const auto pristine = device_.Path() / "pristine.sqlite";
    std::filesystem::copy_file(save, pristine);
    const auto prefsBefore = engine::Preferences::Shared().GetInt("ItemsDBModel.ver", 0);

    // Kill points: at each table's write, then at moments after the last one
    // (the versions, the commit, the preferences).
    struct Point {
        int table;  // killed while writing this table (1-based), or 0
        int afterUs;
    };
    std::vector<Point> points;
    for (int t = 1; t <= applied; ++t) points.push_back({t, 0});
    // The time between the last table and the end of the process cannot be marked from outside, so
    // it is sampled with growing waits from 0 to 8000 microseconds. Where each kill falls depends
    // on the machine.
    for (int us : {0, 50, 100, 200, 400, 700, 1000, 1500, 2500, 4000, 8000}) points.push_back({0, us});
    int before = 0, after = 0;
    for (const Point& point : points) {
        SCOPED_TRACE("table " + std::to_string(point.table) + ", " + std::to_string(point.afterUs) + " us after");
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(save.string() + suffix);
        std::filesystem::copy_file(pristine, save);
        engine::Preferences::Shared().Open(device_.Path());
        // A child that got far enough may have saved version 7 to the preferences file, so each
        // round writes the old version back before it starts.
        engine::Preferences::Shared().SetInt("ItemsDBModel.ver", prefsBefore);
        engine::Preferences::Shared().Save();
        OpenStore();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // The counter starts at 0 and is raised before the comparison, so the first table is 1
            // and a stopAt of 0 never matches. In the timed rounds the child thus runs through the
            // commit and on to its exit.
            OnlineServices::Get().tableApplied = [fd = fds[1], stopAt = point.table, n = 0](std::string_view) mutable {
                (void)!write(fd, "t", 1);
                if (++n == stopAt)
                    for (;;) pause();
            };
            SyndataManager::ApplyPulledTables(payloads, versions);
            _exit(3);
        }
        close(fds[1]);
        // Timed rounds wait for the marks of all tables, so their delay starts at the last table
        // and not at the fork.
        const int waitFor = point.table > 0 ? point.table : applied;
        int seen = 0;
        char mark = 0;
        while (seen < waitFor && read(fds[0], &mark, 1) == 1) ++seen;
        ASSERT_EQ(seen, waitFor);
        if (point.afterUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(point.afterUs));
        // In a timed round the child may already have ended. It remains as an unreaped process
        // until waitpid, so the signal then changes nothing and cannot hit another process.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);

        // The restart.
        quorvel::shell::GameSession::Current().ResetAll();
        // The parent's preferences in memory know nothing of what the child saved, so they are
        // read again from disk, as a real restart would do.
        engine::Preferences::Shared().Open(device_.Path());
        OpenStore();
        EXPECT_FALSE(std::filesystem::exists(save.string() + ".bad")) << "the save opens as it is";
        EXPECT_EQ(Conn().ExecuteScalar("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"), 0);
        const int64_t items = Conn().Count<data::ItemsDBModel>();
        const int money = StoredPlayer().money;
        // Both values must be the old ones to count as the save before. Old money with new items,
        // or the reverse, goes to the other branch and fails there.
        if (items == 3 && money == 5000) {
            ++before;
            EXPECT_EQ(SyndataManager::GetDataVersion("ItemsDBModel"), prefsBefore);
        } else {
            ++after;
            // The pulled copy holds the three seeded items and the 1000 added ones.
            EXPECT_EQ(items, 1003) << "a part of the pull";
            EXPECT_EQ(money, 999999) << "a part of the pull";
            // The versions came with the tables: in the preferences, or waiting in the save.
            const bool waiting =
                Conn().TableExists("CloudPulledVersions") &&
                Conn().ExecuteScalar("SELECT COUNT(*) FROM CloudPulledVersions WHERE name = 'ItemsDBModel' AND ver = 7")
                        .value_or(0) == 1;
            // Either place is right, depending on whether the kill came before or after the
            // preferences were saved. In neither place would mean that the tables were committed
            // without their versions.
            EXPECT_TRUE(waiting || SyndataManager::GetDataVersion("ItemsDBModel") == 7);
        }
        quorvel::shell::GameSession::Current().ResetAll();
    }
    // The rounds that stop at a table must all keep the old save, one for each written table. The
    // timed rounds may fall on either side of the commit, so they can only add to this count.
    EXPECT_GE(before, applied) << "every kill inside the tables keeps the save before";
    OpenStore();
}

// The token is sent in a request header, so a line break in it would start a new header line.
// Padding signs are accepted only at the end, and the last case passes its length so that the zero
// byte really is part of the text.
TEST(CloudSession, ATokenThatIsNotATokenIsNotKept) {
    EXPECT_TRUE(CloudSaveLimits::IsValidToken("0123456789abcdef"));
    EXPECT_TRUE(CloudSaveLimits::IsValidToken("eyJhbGciOi.J9-_~+/x=="));
    for (const std::string& bad :
         {std::string(""), std::string("abc\r\nX-Evil: 1"), std::string("abc\n"), std::string("a b"),
          std::string("a;b"), std::string("=abc"), std::string("a=b"), std::string(5000, 'a'), std::string("a\0b", 3)})
        EXPECT_FALSE(CloudSaveLimits::IsValidToken(bad)) << bad;
}

}  // namespace
