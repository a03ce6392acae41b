// A boss PvP match between two managers of this process, each with a room
// client of its own, through the room service on 127.0.0.1: they meet, draft
// the same pool in turn, fight the same boss and agree on the result; every
// forged or out-of-place message of the other side is dropped without
// changing the match; and with nobody to meet the computer plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bossmodes/pvp/BossPVPHelper.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/pvp/BossPVPSelectHeroController.h"
#include "bossmodes/pvp/NetworkEvent.h"
#include "data/StaticDataFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ServiceSlot.h"
#include "engine/rooms/RoomClient.h"
#include "server/rooms/RoomServer.h"

namespace {

using quorvel::bossmodes::BossPVPHelper;
using quorvel::bossmodes::BossPVPManager;
using quorvel::bossmodes::NetworkEvent;
using Phase = BossPVPManager::Phase;
using engine::RoomValue;

// Both devices live on one thread. Messages move while Until services the two clients and runs
// frames, so a test acts on a manager, then waits for the other side to show the effect. Some
// tests remove B's manager and send through its client by hand.
class PvpMatchTest : public datatest::StaticDataFixture {
protected:
    std::unique_ptr<quorvel::rooms::RoomServer> server;
    // Members of the fixture, because the managers hold pointers to them and have to be destroyed
    // first.
    engine::RoomClient clientA, clientB;
    BossPVPManager* a = nullptr;
    BossPVPManager* b = nullptr;
    // Scene loads are recorded as manager name, colon, scene name, as in A:BossHunterScene.
    std::vector<std::string> scenes;

    void SetUp() override {
        StaticDataFixture::SetUp();
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        // Pools of 8 allies of ids 1-9 and 4 main heroes of ids 1-4.
        std::string allies = R"({"listCharacters":[)", heroes = R"({"listCharacters":[)";
        for (int id = 1; id <= 9; ++id) allies += (id > 1 ? "," : "") + datatest::HeroJson(id, true);
        for (int id = 1; id <= 4; ++id) heroes += (id > 1 ? "," : "") + datatest::HeroJson(id, false);
        assets->SetText("gameAllies", allies + "]}");
        assets->SetText("gameCharacters", heroes + "]}");
        Start();

        quorvel::rooms::RoomServerOptions options;
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The real
        // number is known after Start, which is why the managers are made last.
        options.port = 0;
        options.logConnections = false;
        server = std::make_unique<quorvel::rooms::RoomServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        // Two managers have to exist side by side in this process. TearDown takes the permission
        // back so it does not leak into other tests.
        BossPVPManager::allowSeveral = true;
        a = Make(clientA, "A");
        b = Make(clientB, "B");
    }
    void TearDown() override {
        // The managers go first and a frame lets that take effect, then their clients disconnect,
        // then the server stops. Either pointer may be null: SetUp can fail early, and
        // LeaveBToTheHand clears b.
        if (a) engine::Destroy(a->gameObject());
        if (b) engine::Destroy(b->gameObject());
        engine_->RunFrames(1);
        clientA.Disconnect();
        clientB.Disconnect();
        BossPVPManager::allowSeveral = false;
        server->Stop();
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }

    BossPVPManager* Make(engine::RoomClient& client, const std::string& name) {
        client.settings().port = server->port();
        client.settings().loopbackFallback = false;
        client.settings().playerName = name;
        auto* g = engine::GameObject::Create("PvP " + name);
        // Added before the manager, so the controller is already on the object when the manager
        // arrives.
        g->AddComponent<quorvel::bossmodes::BossPVPSelectHeroController>();
        auto* m = g->AddComponent<BossPVPManager>();
        m->AttachRoom(&client);
        // A null view keeps the match free of UI; the tests call the manager directly.
        m->makeView = []() -> engine::GameObject* { return nullptr; };
        // The name is captured by value, since the callback runs long after this function has
        // returned.
        m->loadScene = [this, name](const std::string& scene) { scenes.push_back(name + ":" + scene); };
        return m;
    }

    // Frames at a pace the network keeps up with, until `done` (false after `ms`).
    bool Until(const std::function<bool()>& done, int ms = 5000) {
        // The limit is real time, while a frame is 1/60 s of game time. A pass sleeps just 3 ms,
        // so game clocks can run ahead of the limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The condition is tested before the deadline, so one that already holds returns at once
        // without a frame. It is called once a pass and may itself act on the match.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            clientA.Service();
            clientB.Service();
            engine_->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return true;
    }

    // A searches first and waits in its room; B finds it; both draft.
    void Meet() {
        // The order fixes the roles: A makes the room and becomes its owner, so the tests can rely
        // on A having the first pick. B searches once that room exists.
        a->FindOpoonent();
        ASSERT_TRUE(Until([&] { return clientA.InRoom(); })) << "A made a room";
        b->FindOpoonent();
        ASSERT_TRUE(Until([&] { return a->phase() == Phase::DraftingAllies && b->phase() == Phase::DraftingAllies; }))
            << "A " << static_cast<int>(a->phase()) << ", B " << static_cast<int>(b->phase());
        // The boss travels in a message of its own and may arrive after both sides have begun
        // drafting.
        ASSERT_TRUE(Until([&] { return b->bossIndex == a->bossIndex; }));
    }

    // B's manager goes; its client stays in the room and plays by hand.
    void LeaveBToTheHand() {
        // With the manager gone, nothing on B's side answers or sends by itself, while its client
        // is still a member of the room. Clearing b keeps TearDown from destroying it twice.
        engine::Destroy(b->gameObject());
        b = nullptr;
        engine_->RunFrames(1);
    }

    // The list holds the picks of both sides together, so n counts the whole draft and not one
    // player's share.
    bool Picks(BossPVPManager* m, size_t n) { return m->alliesSelectedList.size() == n; }

    // The side on turn picks its first free ally until both have four.
    void Draft() {
        for (size_t pick = 0; pick < 8; ++pick) {
            // The side is read from the controllers instead of a written order, because a side may
            // pick twice in a row.
            BossPVPManager* side = a->selectHeroController->IsMyTurn() ? a : b;
            BossPVPManager* other = side == a ? b : a;
            ASSERT_FALSE(other->selectHeroController->IsMyTurn()) << "pick " << pick;
            side->SelectAllies(side->GetRandomIndex());
            // Both the pick and the turn have to arrive before the next round reads whose turn it
            // is; a stale turn would choose the wrong side. After the eighth pick there is no
            // further turn to compare.
            ASSERT_TRUE(Until([&] {
                return Picks(other, pick + 1) && (pick == 7 || other->selectHeroController->currentTurn ==
                                                                   side->selectHeroController->currentTurn);
            })) << "pick "
                << pick;
        }
        ASSERT_TRUE(Until([&] { return a->phase() == Phase::ChoosingHeroes && b->phase() == Phase::ChoosingHeroes; }));
    }

    // Compares pools by type and order. Order matters because picks are sent as an index into the
    // pool.
    std::vector<int> Ids(const quorvel::bossmodes::HeroList& heroes) {
        std::vector<int> ids;
        for (const auto& h : heroes) ids.push_back(h->charType);
        return ids;
    }

    // The other side's fair message to A, taken when `taken` holds.
    void Send(uint8_t code, const RoomValue& value, const std::function<bool()>& taken) {
        // The count is read before sending, so a drop on the way to the awaited state is noticed
        // too.
        const int before = a->droppedMessages();
        ASSERT_TRUE(clientB.RaiseEvent(code, value));
        ASSERT_TRUE(Until(taken)) << "message " << int(code);
        EXPECT_EQ(a->droppedMessages(), before);
    }

    // The other side's raw message to A, and whether A dropped it.
    bool Dropped(uint8_t code, const RoomValue& value) {
        // True as soon as the count rises. If A accepts the message the wait runs out after 2 s
        // and gives false, so a wrongly accepted message fails the test. What the message did to
        // the match is left for the caller to check.
        const int before = a->droppedMessages();
        EXPECT_TRUE(clientB.RaiseEvent(code, value));
        return Until([&] { return a->droppedMessages() > before; }, 2000);
    }
};

TEST_F(PvpMatchTest, TwoDevicesMeetDraftTheSamePoolAndAgreeOnTheResult) {
    Meet();
    EXPECT_TRUE(a->IsOwner());
    EXPECT_FALSE(b->IsOwner());
    EXPECT_EQ(Ids(a->alliesList), Ids(b->alliesList)) << "one pool for both";
    Draft();
    EXPECT_EQ(a->playerLineup.allyList.size(), 4u);
    // Each side's own line-up is compared with the other's view of it, in both directions.
    EXPECT_EQ(Ids(a->playerLineup.allyList), Ids(b->opponentLineup.allyList));
    EXPECT_EQ(Ids(b->playerLineup.allyList), Ids(a->opponentLineup.allyList));
    EXPECT_EQ(Ids(a->heroList), Ids(b->heroList));

    // Different indexes, so a swap of the two choices would be seen.
    a->SelectMainHero(0);
    b->SelectMainHero(3);
    ASSERT_TRUE(Until([&] { return scenes.size() == 2; }));
    EXPECT_EQ(a->opponentLineup.mainHero->charType, b->heroList[3]->charType);
    EXPECT_EQ(b->opponentLineup.mainHero->charType, a->heroList[0]->charType);
    EXPECT_TRUE(a->isMatchStarted && b->isMatchStarted);

    // The fight: running totals go across; the ends decide.
    a->OnStartFight();
    b->OnStartFight();
    a->AddDamage(400);
    // Two hits of 250 must arrive at A as 500: what crosses is the running total, not the single
    // hit.
    b->AddDamage(250);
    b->AddDamage(250);
    ASSERT_TRUE(Until([&] { return a->opponentController->damage == 500 && b->opponentController->damage == 400; }));
    EXPECT_EQ(a->GetResult(), BossPVPManager::Result::Running) << "B is still fighting";
    // Ending the fight and telling the other side are separate calls here, and the end message
    // carries an empty value.
    for (BossPVPManager* m : {a, b}) {
        m->OnEndFightBoss();
        m->CustomRaiseEvent(NetworkEvent::OpponentFightEnd, RoomValue());
    }
    ASSERT_TRUE(Until([&] { return a->opponentController->isEnd && b->opponentController->isEnd; }));
    // 400 against 500 decides it by damage, so the times of the two fights do not matter and the
    // test does not depend on timing.
    EXPECT_EQ(a->GetResult(), BossPVPManager::Result::Lose);
    EXPECT_EQ(b->GetResult(), BossPVPManager::Result::Win);
    EXPECT_GE(a->opponentController->fightTime, 0);
    EXPECT_TRUE(std::isfinite(b->GetFightTime()));
    // An honest match must pass the same checks that the next tests trip on purpose.
    EXPECT_EQ(a->droppedMessages(), 0);
    EXPECT_EQ(b->droppedMessages(), 0);
}

TEST_F(PvpMatchTest, ForgedMessagesAreDroppedAndTheMatchGoesOn) {
    Meet();
    LeaveBToTheHand();
    // Pool and boss are kept now, to show afterwards that none of the refused messages replaced
    // them.
    const auto pool = Ids(a->alliesList);
    const int boss = a->bossIndex;
    const auto code = [](NetworkEvent e) { return static_cast<uint8_t>(e); };
    // Side 1 (A) picks first: nothing of B's fits yet.
    struct Case {
        const char* what;
        NetworkEvent event;
        RoomValue value;
    };
    // These are well formed but come at the wrong time or from the wrong side. The new pool, for
    // example, is A's own and decodes, so its format cannot be the reason for the refusal.
    const std::vector<Case> early = {
        {"a pick on A's turn", NetworkEvent::OpponentSelectAlly, RoomValue::Int(0)},
        {"a new pool from the joining side", NetworkEvent::StartNewMatch,
         RoomValue::IntArray(BossPVPHelper::GetSendData(a->alliesList))},
        {"a second boss", NetworkEvent::SendBossIndex, RoomValue::Int(0)},
        {"a turn change without a pick", NetworkEvent::ChangeTurn, RoomValue::IntArray({-1, 1})},
        {"a main-hero pool during the ally draft", NetworkEvent::ShowSelectMainHero, RoomValue::IntArray({0})},
        {"a main hero during the ally draft", NetworkEvent::SelectMainHeroDone, RoomValue::Int(0)},
        {"damage before the fight", NetworkEvent::UpdateOpponentDamage, RoomValue::Long(10)},
        {"a fight time before the fight", NetworkEvent::SendFightTime, RoomValue::Double(3)},
        {"an end before the fight", NetworkEvent::OpponentFightEnd, RoomValue()},
    };
    for (const auto& c : early) EXPECT_TRUE(Dropped(code(c.event), c.value)) << c.what;
    EXPECT_EQ(Ids(a->alliesList), pool) << "no reset";
    EXPECT_EQ(a->bossIndex, boss);

    // A picks; now B may pick once, a free ally in range, then change the turn in order.
    a->SelectAllies(2);
    // Side 1 is A and -1 is B, so this waits until the turn has passed to B; before that, the
    // picks below would be refused for the turn and not for their content.
    ASSERT_TRUE(Until([&] { return a->selectHeroController->currentTurn == -1; }));
    // The pool has 8 allies with indexes 0 to 7, so 8 is the first one past the end. Index 2 went
    // to A just above, and the Double holds a usable number in the wrong type.
    const std::vector<Case> picks = {
        {"a pick out of range", NetworkEvent::OpponentSelectAlly, RoomValue::Int(8)},
        {"a negative pick", NetworkEvent::OpponentSelectAlly, RoomValue::Int(-1)},
        {"a taken ally", NetworkEvent::OpponentSelectAlly, RoomValue::Int(2)},
        {"a pick of the wrong type", NetworkEvent::OpponentSelectAlly, RoomValue::Double(1)},
    };
    for (const auto& c : picks) EXPECT_TRUE(Dropped(code(c.event), c.value)) << c.what;
    EXPECT_EQ(a->alliesSelectedList.size(), 1u);

    Send(code(NetworkEvent::OpponentSelectAlly), RoomValue::Int(5), [&] { return Picks(a, 2); });
    // Passing the turn to side 1 now would cost B the second pick of its pair.
    EXPECT_TRUE(Dropped(code(NetworkEvent::ChangeTurn), RoomValue::IntArray({1, 1}))) << "a turn change out of order";
    EXPECT_TRUE(Dropped(code(NetworkEvent::ChangeTurn), RoomValue::IntArray({-1}))) << "a short turn change";
    // B's second pick of the pair follows its turn change.
    Send(code(NetworkEvent::ChangeTurn), RoomValue::IntArray({-1, -1}),
         [&] { return a->selectHeroController->lastStartTurn == -1; });
    Send(code(NetworkEvent::OpponentSelectAlly), RoomValue::Int(6), [&] { return Picks(a, 3); });
    // Indexes 5 and 6 must have become the allies at those places in the pool, in the order they
    // were picked.
    EXPECT_EQ(Ids(a->opponentLineup.allyList), (std::vector<int>{pool[5], pool[6]}));
    // Three of eight picks are made, so the draft has to be still open.
    EXPECT_EQ(a->phase(), Phase::DraftingAllies);
    EXPECT_EQ(Ids(a->alliesList), pool);
}

TEST_F(PvpMatchTest, TheFightsMessagesAreCheckedForRange) {
    Meet();
    Draft();
    a->SelectMainHero(1);
    // Four main heroes have indexes 0 to 3. The message goes out before B has chosen, so the range
    // is what is tested here, and B's real choice must still be accepted afterwards.
    EXPECT_TRUE(Dropped(static_cast<uint8_t>(NetworkEvent::SelectMainHeroDone), RoomValue::Int(4))) << "out of range";
    b->SelectMainHero(2);
    ASSERT_TRUE(Until([&] { return scenes.size() == 2; }));
    LeaveBToTheHand();
    // Index 0 is in range, so the refusal comes from the choice B has already made.
    EXPECT_TRUE(Dropped(static_cast<uint8_t>(NetworkEvent::SelectMainHeroDone), RoomValue::Int(0))) << "chosen already";

    const auto damage = static_cast<uint8_t>(NetworkEvent::UpdateOpponentDamage);
    const auto time = static_cast<uint8_t>(NetworkEvent::SendFightTime);
    // Sets the total that the next two messages are measured against.
    Send(damage, RoomValue::Long(900), [&] { return a->opponentController->damage == 900; });
    EXPECT_TRUE(Dropped(damage, RoomValue::Long(-5))) << "negative";
    // Damage is sent as a running total, so 800 after 900 cannot be right.
    EXPECT_TRUE(Dropped(damage, RoomValue::Long(800))) << "a total that fell";
    // Times that the wire cannot carry are refused by the manager too.
    for (double t : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const int before = a->droppedMessages();
        // Handed straight to the manager with B as the sender, so the count can be read at once
        // without waiting for the network.
        a->OnEvent(time, RoomValue::Double(t), clientB.LocalPlayer());
        EXPECT_EQ(a->droppedMessages(), before + 1) << t;
    }
    EXPECT_TRUE(Dropped(time, RoomValue::Double(-1))) << "negative time";
    // The end message has to come with an empty value.
    EXPECT_TRUE(Dropped(static_cast<uint8_t>(NetworkEvent::OpponentFightEnd), RoomValue::Int(1))) << "a payload";
    // Refused messages must leave the last accepted values as they were.
    EXPECT_EQ(a->opponentController->damage, 900);
    EXPECT_EQ(a->opponentController->fightTime, 0);
    EXPECT_FALSE(a->opponentController->isEnd);
    // An unknown code is ignored, not counted.
    clientB.RaiseEvent(42, RoomValue::Int(1));
    // Read before A's client is serviced again. Waiting for the fair time sent next gives the
    // unknown code its chance to be handled, and the comparison below would show it if it had been
    // counted.
    const int dropped = a->droppedMessages();
    Send(time, RoomValue::Double(12.5), [&] { return a->opponentController->fightTime == 12.5; });
    EXPECT_EQ(a->droppedMessages(), dropped);
}

TEST_F(PvpMatchTest, WithNobodyToMeetTheComputerDraftsAndFights) {
    a->FindOpoonent();
    // B never searches in this test, so A's search has to run out; the limit is longer than usual
    // to allow for that.
    ASSERT_TRUE(Until([&] { return a->phase() == Phase::DraftingAllies; }, 8000)) << "after the search time";
    EXPECT_TRUE(a->opponentController->IsAIMode());
    EXPECT_FALSE(clientA.IsConnected()) << "the computer match leaves the room service";
    // The player picks on its turns; the computer answers on its own.
    ASSERT_TRUE(Until(
        [&] {
            // The condition also plays A's part: on each pass it picks if the turn is A's, and the
            // frames in between let the computer answer.
            if (a->selectHeroController->IsMyTurn()) a->SelectAllies(a->GetRandomIndex());
            return a->phase() == Phase::ChoosingHeroes;
        },
        20000));
    EXPECT_EQ(a->playerLineup.allyList.size(), 4u);
    EXPECT_EQ(a->opponentLineup.allyList.size(), 4u);
    a->SelectMainHero(0);
    // One scene is enough, since just A is in a match.
    ASSERT_TRUE(Until([&] { return scenes.size() == 1; }));
    EXPECT_EQ(scenes[0], "A:BossHunterScene");
    EXPECT_EQ(a->GetFightTime(), 0) << "no clock before the fight starts";
    a->OnStartFight();
    // 120 frames at 1/60 s are the 2 s expected of the fight clock.
    engine_->RunFrames(120);
    EXPECT_NEAR(a->GetFightTime(), 2.0, 0.1);
    EXPECT_TRUE(std::isfinite(a->opponentController->fightTime));
}

}  // namespace
