// Skill buttons on the scaled clock, the skill system's automatic casts, and
// the buff bar's icons.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "engine/Templates.h"
#include "heroes/buffs/BuffDebuffIconController.h"
#include "heroes/buffs/BuffDebuffUIController.h"
#include "heroes/buffs/BuffInfoUI.h"
#include "heroes/skills/SkillHeroInGameUI.h"
#include "heroes/skills/SkillIngameController.h"

using namespace heroes_test;
using quorvel::heroes::BuffDebuffUIController;
using quorvel::heroes::SkillHeroInGameUI;
using quorvel::heroes::SkillIngameController;

namespace {

// Each test gets its own SkillIngameController. The fixture counts that system's two cast signals,
// so a test can tell a press that went through from one the button swallowed.
class SkillsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        system = engine::GameObject::Create("Skills")->AddComponent<SkillIngameController>();
        system->lineSkill = engine::GameObject::Create("Line");
        system->UsedSkill1.Connect([this](engine::Vector2) { ++casts1; });
        system->UsedSkill2.Connect([this] { ++casts2; });
    }
    // SetSkillData also starts the opening lock-out of a learned active skill. A test that wants a
    // button ready for use therefore calls ResetCooldown first.
    SkillHeroInGameUI* Button(int slot, float cooldown, int charID = 2) {
        auto* b = engine::GameObject::Create("Button")->AddComponent<SkillHeroInGameUI>();
        b->skillID = slot;
        b->_skillInGameController = system;
        auto skill = MakeSkill(slot, SkillKind::Active, SkillType::Line, SkillTarget::Enemy);
        skill->coolDown = cooldown;
        b->SetSkillData(skill, MakeHero(charID, 10, 1));
        return b;
    }
    SkillIngameController* system = nullptr;
    int casts1 = 0, casts2 = 0;
};

TEST_F(SkillsTest, LearnedActiveSkillsAreLockedForTheFirstFiveSeconds) {
    auto* b = Button(2, 10);
    EXPECT_TRUE(b->isUsedSkill);
    EXPECT_FLOAT_EQ(b->fillAmount(), 1);
    // Half of the five-second lock leaves a fill of 0.5. If the lock ran on the skill's own
    // cooldown of 10 s, the fill would still be 0.75. The tolerance of 0.03 is 0.15 s of the lock,
    // a little more than one tenth-of-a-second step.
    Run(2.5f);
    EXPECT_NEAR(b->fillAmount(), 0.5f, 0.03f) << "the fill runs down from full";
    b->UsedSkill(2);
    EXPECT_EQ(casts2, 0);
    // 5.1 s have now passed since the skill was set, so the same press that was swallowed above
    // goes through.
    Run(2.6f);
    EXPECT_FALSE(b->isUsedSkill);
    b->UsedSkill(2);
    EXPECT_EQ(casts2, 1);
    EXPECT_TRUE(b->isUsedSkill) << "the cast starts the cooldown";
}

TEST_F(SkillsTest, CooldownRunsOnScaledTimeAndNegativeLengthsBecomeAFifthOfASecond) {
    auto* b = Button(2, 4);
    // Clears the opening lock-out, so that what is timed below is the skill's own 4 s.
    b->ResetCooldown();
    b->CoundownSkill();
    engine::Time::SetTimeScale(0.2f);  // a skill is being aimed
    Run(4.1f);
    EXPECT_TRUE(b->isUsedSkill) << "four seconds of real time are 0.8 s of game time";
    // The scale is global, so it goes back to 1 here. The slowed stretch gave 4.1 * 0.2 = 0.82 s,
    // and 3.3 s more make 4.12 s, just past the cooldown of 4 s.
    engine::Time::SetTimeScale(1);
    Run(3.3f);
    EXPECT_FALSE(b->isUsedSkill);

    // The length is coolDown - lvUp * (level - 1): 10 - 1 * 2 = 8. A result below zero is
    // replaced, as in 2 - 3 * 1 = -1, which gives 0.2. A result of exactly zero, 2 - 1 * 2, stays
    // zero.
    struct Case {
        float coolDown, lvUp;
        int level;
        float length;
    } cases[] = {{10, 1, 3, 8}, {2, 3, 2, 0.2f}, {2, 1, 3, 0}};
    for (const auto& c : cases) {
        b->curSkill->coolDown = c.coolDown;
        b->curSkill->lvUpCoolDown = c.lvUp;
        b->curSkill->level = c.level;
        EXPECT_FLOAT_EQ(b->CooldownLength(), c.length);
    }
    // curSkill still holds the last case of the loop, so this cooldown has length zero.
    b->CoundownSkill();
    EXPECT_FALSE(b->isUsedSkill) << "a zero cooldown is usable again at once";
}

TEST_F(SkillsTest, LockOutAndCooldownsLastTheirLengthToTheFrame) {
    // Counted in whole tenths: 5 s is 300 frames, not 306.
    auto* lock = Button(2, 10);
    // Stops one frame short, so that the pair of checks pins the end of the lock to a single
    // frame.
    engine.RunFrames(299);
    EXPECT_TRUE(lock->isUsedSkill) << "the opening lock-out";
    engine.RunFrames(1);
    EXPECT_FALSE(lock->isUsedSkill) << "usable on the frame 5 s are up";
    // A tenth of a second is six frames: 7.3 s is 73 tenths, or 438 frames. A length between two
    // tenths runs on to the next one, so 0.25 s takes three tenths and ends after 18 frames, not
    // 15.
    struct Case {
        float length;
        int frames;
    } cases[] = {{4, 240}, {0.2f, 12}, {0.25f, 18}, {7.3f, 438}, {12.5f, 750}};
    for (const auto& c : cases) {
        // A new button for each length, so no case inherits a countdown from the one before it.
        auto* b = Button(2, c.length);
        b->ResetCooldown();
        b->CoundownSkill();
        engine.RunFrames(c.frames - 1);
        EXPECT_TRUE(b->isUsedSkill) << c.length;
        engine.RunFrames(1);
        EXPECT_FALSE(b->isUsedSkill) << c.length;
        EXPECT_FLOAT_EQ(b->fillAmount(), 0);
    }
}

TEST_F(SkillsTest, AutoLineCastBelowTheHeroFailsAndStartsNoCooldown) {
    auto* b = Button(1, 10, 1);
    b->ResetCooldown();
    auto* below = SpawnEnemy(0, -3);
    auto* above = SpawnEnemy(0, 6);
    // The refused cast comes first on purpose. If it started the cooldown, the valid cast on the
    // enemy above would be refused too.
    EXPECT_FALSE(b->AutoUsedSkill(below->gameObject()));
    EXPECT_EQ(casts1, 0);
    EXPECT_FALSE(b->isUsedSkill);
    EXPECT_TRUE(b->AutoUsedSkill(above->gameObject()));
    EXPECT_EQ(casts1, 1);
    EXPECT_TRUE(b->isUsedSkill);
    EXPECT_FALSE(b->AutoUsedSkill(above->gameObject())) << "cooling down";
}

TEST_F(SkillsTest, KillBonusCountsKillsUpToTheStack) {
    auto* b = Button(2, 10);
    b->curSkill->bonusDamageKill = 10;
    b->curSkill->bonusDamageKillUpgrade = 2;
    b->curSkill->level = 3;
    b->curSkill->maxStack = 10;
    // The bonus is (bonusDamageKill + bonusDamageKillUpgrade * level) * min(kills, maxStack). Per
    // kill that is 10 + 2 * 3 = 16, so 25 kills count as 10 and give 160, while 4 kills give 64.
    // The full level counts here, unlike in the cooldown length, where level 1 adds nothing.
    EXPECT_FLOAT_EQ(b->KillBonus(25), 160);
    EXPECT_FLOAT_EQ(b->KillBonus(4), 64);
}

TEST_F(SkillsTest, BuffBarKeepsOneIconPerSkillAndATimedOneGoesWithItsBuff) {
    engine::Templates::Register(
        "TestBuffIcon", [](engine::GameObject& root, bool&) { root.AddComponent<quorvel::heroes::BuffInfoUI>(); });
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<BuffDebuffUIController>();
    bar->_buffUIPrefab = "TestBuffIcon";
    // Nothing in this test assigns buffBar, so it must already point at the new bar once the
    // component has been added.
    EXPECT_EQ(gameplay->buffBar, bar);
    auto passive = MakeSkill(1, SkillKind::Passive, SkillType::BulfAll, SkillTarget::Hero);
    auto timed = MakeSkill(2, SkillKind::Active, SkillType::BulfAll, SkillTarget::Hero);
    timed->duaration = 4;
    gameplay->MainHeroTakeBuff(nullptr, *passive);
    gameplay->MainHeroTakeBuff(nullptr, *timed);
    EXPECT_EQ(bar->IconCount(), 2u);
    Run(3);
    gameplay->MainHeroTakeBuff(nullptr, *timed);  // the same skill again: refreshed, timer restarted
    EXPECT_EQ(bar->IconCount(), 2u);
    // Five seconds after the first buff but only two after the second. Without the restart the
    // icon would have gone at 4 s.
    Run(2);
    EXPECT_NE(bar->IconOf(*timed), nullptr) << "the refreshed icon keeps its full time";
    // 4.2 s after the refresh, so the timed icon has run out.
    Run(2.2f);
    EXPECT_EQ(bar->IconOf(*timed), nullptr);
    EXPECT_NE(bar->IconOf(*passive), nullptr) << "a passive's icon stays";

    auto shortBuff = MakeSkill(3, SkillKind::Active, SkillType::BulfAll, SkillTarget::Hero);
    shortBuff->duaration = 1.5f;
    // The icon outlasts this 1.5 s buff: it is still there at 1.9 s and gone at 2.1 s.
    bar->AddBuff(*shortBuff);
    Run(1.9f);
    EXPECT_NE(bar->IconOf(*shortBuff), nullptr);
    Run(0.2f);
    EXPECT_EQ(bar->IconOf(*shortBuff), nullptr) << "blinks at once and goes 2 s later";
}

}  // namespace

namespace {

TEST(BuffIconTest, ArmourIconFollowsTheAurasTheEnemyStandsIn) {
    engine::Engine engine;
    auto* icons = engine::GameObject::Create("Enemy")->AddComponent<quorvel::heroes::BuffDebuffIconController>();
    icons->_armorIcon = engine::GameObject::Create("Armour");
    // Buff is left at its default, which the icon must treat as armour. Only the damage entry sets
    // its kind.
    auto armour = std::make_shared<quorvel::battle::BuffInfo>();
    auto damage = std::make_shared<quorvel::battle::BuffInfo>();
    damage->Buff = quorvel::battle::BuffType::Damage;
    // Armour comes second in the list, so the whole list has to be searched, not just its first
    // entry.
    icons->ShowBuff({damage, armour});
    EXPECT_TRUE(icons->_armorIcon->activeSelf());
    // Each call describes the full present state: a list without armour switches the icon off
    // again.
    icons->ShowBuff({damage});
    EXPECT_FALSE(icons->_armorIcon->activeSelf());
    // Switched on first, so that HideAll has something to hide.
    icons->ShowArmorBuff();
    icons->HideAll();
    EXPECT_FALSE(icons->_armorIcon->activeSelf());
}

}  // namespace
