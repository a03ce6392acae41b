/*
 * Checks the castle line-up: the power formula, the counter that runs the team total up or down,
 * and the slots that heroes are placed in. The slot tests first set the castle row and the owned
 * allies, then call Build, which makes a page with its slots and activates it so that it reads
 * that state. Slot 0 is the main hero's; slots 1 to 4 match leftHero1, rightHero1, leftHero2 and
 * rightHero2 in the row. Placing or removing an ally must keep the slot, the ally's equip flag and
 * the row in step, so the tests check them together.
 */
#include "home/lineup/CastleSlotUI.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeFixture.h"
#include "home/lineup/CombatPower.h"
#include "home/lineup/HeroInCastleUI.h"
#include "shell/ScreenKit.h"
#include "shell/VqHelper.h"

namespace {

using namespace quorvel::home;
using engine::GameObject;
using engine::Ref;
using quorvel::shell::ScreenKit;

// The factors multiply, so a zero first value gives zero whatever the rest: the last row has b at
// 100 and still yields 0. In the third row 10 x 100 makes 1000.
TEST(CombatPowerTest, FormulaInSinglePrecision) {
    struct Case {
        float d, a, r, c, m, b;
        int64_t cp;
    };
    const Case cases[] = {
        {100, 1.5f, 20, 150, 10, 2, 585},  // 100 x 1.5 x 1.3 x 3
        {100, 1, 0, 0, 0, 0.5f, 100},      // a thin body counts as 1
        {10, 1, 0, 0, 0, 100, 1000},
        {0, 1, 50, 50, 5, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int64_t>(CombatPower::Formula(c.d, c.a, c.r, c.c, c.m, c.b)), c.cp) << c.d << " " << c.b;
}

// Runs a counter to its end and returns the value after each step; the starting value is not in
// the list.
std::vector<int64_t> Count(int64_t from, int64_t to) {
    TeamCpCounter counter;
    counter.Start(from, to);
    std::vector<int64_t> shown;
    // The guard turns a counter that never finishes into a failed comparison instead of a hanging
    // test.
    for (int guard = 0; guard < 1000 && !counter.done(); ++guard) {
        counter.Step();
        shown.push_back(counter.shown());
    }
    return shown;
}

// The step is a tenth of the whole change, fixed at the start and cut to a whole number. From 1200
// to 2200 it is 100, giving ten even steps.
TEST(TeamCpCounterTest, CountsInTenthsAndAlwaysEndsOnTheTarget) {
    EXPECT_EQ(Count(1200, 2200), (std::vector<int64_t>{1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200}));
    EXPECT_EQ(Count(0, 1000).size(), 10u);
    // A change under 10 moves by one; a step that passes the target stops on it.
    EXPECT_EQ(Count(1205, 1200), (std::vector<int64_t>{1204, 1203, 1202, 1201, 1200}));
    EXPECT_EQ(Count(7, 100).back(), 100);
    // 93 / 10 gives steps of 9: ten of them reach 97, and the eleventh stops on 100.
    EXPECT_EQ(Count(7, 100).size(), 11u);
    EXPECT_EQ(Count(-1, 1200).back(), 1200);
    EXPECT_EQ(Count(2200, 1200).front(), 2100);
    // Equal ends are done from the start, so no step is taken at all.
    EXPECT_TRUE(Count(500, 500).empty());
}

class CastleSlotUITest : public hometest::HomeFixture {
protected:
    CastleSlotUI* lineup = nullptr;
    GameObject* page = nullptr;

    // Call this after SetCastle and OwnAlly, because activating the page is what fills and locks
    // the slots from them. Tests read the slots right after it, with no frame in between.
    void Build() {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<engine::ui::RectTransform>();
        root->AddComponent<engine::ui::Canvas>();
        page = quorvel::shell::ScreenKit::Fill(root, "Page");
        // Kept inactive while the label and slots are wired up, so the line-up does not start with
        // empty references.
        page->SetActive(false);
        lineup = page->AddComponent<CastleSlotUI>();
        lineup->txtTotalCP =
            Ref<engine::ui::Text>(quorvel::shell::ScreenKit::Label(page, "", {0, 0, 400, 60}, {.size = 30}));
        for (int k = 0; k < CastleSlotUI::kSlots; ++k) {
            // Slots are 180 wide and 200 apart, which leaves gaps of 20, so a drop point can never
            // lie in two of them. Centre repeats these numbers and has to change with them.
            GameObject* g = quorvel::shell::ScreenKit::Place(page, "Slot", 200.0f * k, 400, 180, 300);
            auto* slot = g->AddComponent<HeroInCastleUI>();
            slot->slotID = k;
            slot->owner = Ref<CastleSlotUI>(lineup);
            GameObject* choose = quorvel::shell::ScreenKit::Fill(g, "Choose");
            choose->SetActive(false);
            slot->iconChoose = Ref<GameObject>(choose);
            GameObject* lock = quorvel::shell::ScreenKit::Fill(g, "Lock");
            slot->lockObj = Ref<GameObject>(lock);
            lineup->slots[static_cast<size_t>(k)] = Ref<HeroInCastleUI>(slot);
        }
        page->SetActive(true);
        // Gives the slots their screen rectangles; drops are matched by position and need them.
        engine::ui::Canvas::LayoutAll({1080, 1920});
    }

    HeroInCastleUI& Slot(int k) { return *lineup->Slot(k); }
    // Slot k spans x from 200k to 200k + 180 and y from 400 to 700, so slot 2 has its centre at
    // (490, 550).
    engine::Vector2 Centre(int k) { return {200.0f * k + 90, 550}; }
    const quorvel::data::CastleDBModel& Row() {
        return *quorvel::battle::CastleManager::GetInstance()->curCastleDBModel;
    }
};

// At castle level 2 the main slot and the first pair are open and the second pair is locked.
TEST_F(CastleSlotUITest, SlotsLockByTheCastleLevel) {
    SetCastle(2);
    Build();
    EXPECT_FALSE(Slot(0)._isLock);
    EXPECT_FALSE(Slot(1)._isLock);
    EXPECT_FALSE(Slot(2)._isLock);
    EXPECT_TRUE(Slot(3)._isLock);
    EXPECT_TRUE(Slot(4)._isLock);
    EXPECT_TRUE(Slot(4).lockObj->activeSelf());
    EXPECT_TRUE(Slot(0).curHero);  // the main hero stands in the main slot
}

TEST_F(CastleSlotUITest, AnAllyNoLongerOwnedLeavesItsSlot) {
    auto kept = OwnAlly(1);
    // 77 stands in the row as the right-hand ally, but no owned ally has that index. Build must
    // empty the slot and clear the number from the row as well.
    SetCastle(1, kept->index, 77);
    Build();
    EXPECT_EQ(Slot(1).curHero, kept);
    EXPECT_TRUE(kept->equip);
    EXPECT_FALSE(Slot(2).curHero);
    EXPECT_TRUE(Slot(2)._isLock);
    EXPECT_EQ(Row().rightHero1, 0);
    // The castle manager keeps its own list of supporters, and the stale entry has to leave that
    // too.
    EXPECT_EQ(quorvel::battle::CastleManager::GetInstance()->listSupportHero.count(2), 0u);
}

TEST_F(CastleSlotUITest, TheEquipButtonTakesAPlacedAllyOff) {
    auto ally = OwnAlly(2);
    SetCastle(4, 0, 0, ally->index);
    Build();
    ASSERT_EQ(Slot(3).curHero, ally);
    // Slot 1 is chosen while the ally stands in slot 3. The button must take the ally off, not
    // move it to the chosen slot.
    lineup->SelectHeroInLineUp(1);
    lineup->EquipAlliesHero(ally);
    EXPECT_FALSE(Slot(3).curHero);
    EXPECT_FALSE(Slot(1).curHero);
    EXPECT_FALSE(ally->equip);
    EXPECT_EQ(Row().leftHero2, 0);
    // Pressed again, it places the ally in the chosen slot.
    lineup->EquipAlliesHero(ally);
    // The choice of slot 1 outlives the removal, so the second press needs no new selection.
    EXPECT_EQ(Slot(1).curHero, ally);
    EXPECT_EQ(Row().leftHero1, ally->index);
}

// A drag is OnSelectHero, which lights the slots that may take the ally, followed by EndSelectHero
// with the drop point. The three drops build on one another, so their order matters.
TEST_F(CastleSlotUITest, DroppingAPlacedAllyOnAnotherSlotMovesIt) {
    auto ally = OwnAlly(1);
    auto other = OwnAlly(2);
    SetCastle(4, ally->index, other->index);
    Build();
    // Onto the empty right 2: the old slot empties.
    lineup->OnSelectHero(ally);
    EXPECT_TRUE(Slot(4).iconChoose->activeSelf());
    // The main slot stays unlit, since an ally cannot be placed there.
    EXPECT_FALSE(Slot(0).iconChoose->activeSelf());
    lineup->EndSelectHero(Centre(4));
    EXPECT_FALSE(Slot(4).iconChoose->activeSelf());
    EXPECT_EQ(Slot(4).curHero, ally);
    EXPECT_FALSE(Slot(1).curHero);
    EXPECT_EQ(Row().leftHero1, 0);
    EXPECT_EQ(Row().rightHero2, ally->index);
    // Onto an occupied slot: the ally there steps down.
    lineup->OnSelectHero(ally);
    lineup->EndSelectHero(Centre(2));
    EXPECT_EQ(Slot(2).curHero, ally);
    EXPECT_FALSE(Slot(4).curHero);
    // The displaced ally leaves the line-up; it does not trade places, and slot 4 stays empty.
    EXPECT_FALSE(other->equip);
    EXPECT_TRUE(ally->equip);
    int placed = 0;
    // Looks through the ally slots for duplicates, as a move that forgot the old slot would leave
    // the same ally in two.
    for (int k = 1; k <= 4; ++k) placed += Slot(k).curHero == ally ? 1 : 0;
    EXPECT_EQ(placed, 1);
    // A drop beside every slot changes nothing.
    lineup->OnSelectHero(other);
    // The slots end at y 700, so this point is far below them.
    lineup->EndSelectHero({540, 1800});
    EXPECT_FALSE(other->equip);
}

TEST_F(CastleSlotUITest, LockedSlotsTakeNoDrop) {
    auto ally = OwnAlly(1);
    SetCastle(1);
    Build();
    lineup->OnSelectHero(ally);
    EXPECT_FALSE(Slot(3).iconChoose->activeSelf());
    // The drop lands exactly on a locked slot, so the lock alone must turn it away.
    lineup->EndSelectHero(Centre(3));
    EXPECT_FALSE(Slot(3).curHero);
    EXPECT_FALSE(ally->equip);
}

TEST_F(CastleSlotUITest, TeamPowerCountsUpToTheNewTotalAndShowsAnUnchangedOneAtOnce) {
    auto ally = OwnAlly(1);
    SetCastle(4);
    Build();
    // Lets the first count finish, so that the label shows the main hero's power before the
    // line-up changes.
    Frames(30);
    const int64_t alone = Slot(0).GetHeroCp();
    ASSERT_GT(alone, 0);
    EXPECT_EQ(lineup->txtTotalCP->text,
              "Team CP " + quorvel::shell::VqHelper::FormatGameMoney(static_cast<double>(alone)));

    lineup->SelectHeroInLineUp(2);
    lineup->EquipAlliesHero(ally);
    const int64_t both = alone + Slot(2).GetHeroCp();
    EXPECT_EQ(lineup->totalCp, both);
    // The total and the counter's target change at once; only the label lags behind while it
    // counts.
    EXPECT_EQ(lineup->counter().target(), both);
    Frames(1);
    // One frame in, the label must still be on its way; jumping straight to the total would fail
    // here.
    EXPECT_NE(lineup->txtTotalCP->text,
              "Team CP " + quorvel::shell::VqHelper::FormatGameMoney(static_cast<double>(both)));
    Frames(20);
    EXPECT_EQ(lineup->txtTotalCP->text,
              "Team CP " + quorvel::shell::VqHelper::FormatGameMoney(static_cast<double>(both)));

    // Shown again with the same line-up: no count.
    page->SetActive(false);
    // Activation works the total out again. It equals the one already shown, so the label must be
    // right without running a frame.
    page->SetActive(true);
    EXPECT_EQ(lineup->txtTotalCP->text,
              "Team CP " + quorvel::shell::VqHelper::FormatGameMoney(static_cast<double>(both)));
    EXPECT_TRUE(lineup->counter().done());
}

TEST_F(CastleSlotUITest, AMainHeroNotEquippedCountsNothing) {
    SetCastle(1);
    Build();
    ASSERT_TRUE(Slot(0).curHero);
    // Only the flag changes and the hero stays in the slot, so GetHeroCp has to read it at the
    // time of the call.
    Slot(0).curHero->equip = false;
    EXPECT_EQ(Slot(0).GetHeroCp(), 0);
}

}  // namespace
