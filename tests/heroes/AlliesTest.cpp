// The allies on the fixed-step clock: attack timing fitted to the clip, the
// skill cycle, the volley, stuns, buffs from the main hero and the placing
// of an ally through its castle slot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "HeroFixture.h"
#include "battle/BattleNames.h"
#include "data/PrefabsInGame.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/allies/AlliesHeroIngame.h"
#include "heroes/allies/AutoGunShot.h"
#include "heroes/allies/VolleyAllyHero.h"
#include "heroes/allies/WhiteMageHero.h"
#include "heroes/main/MainHeroIngameController.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "heroes/slot/MainHeroIngame.h"
#include "heroes/targeting/ListEnemyOnRange.h"
#include "heroes/templates/HeroTemplates.h"

using namespace heroes_test;
using quorvel::heroes::BulletPlayerNormal;
using quorvel::heroes::ElftArcherHero;
using quorvel::heroes::MainHeroStatus;

namespace {

// Drives ally heroes frame by frame and checks what they do at set moments of game time. Ally()
// builds an ally on a logic-only skeleton, with kAllyShot naming the projectile template that
// SetUp registers. The tests then give it targets, stuns or buffs and run the clock with Run.
// Firing is read through Shots(), which looks at the shared "Bullet" pool, so the tests for exact
// shot counts take a reading first and compare with it. The castle and gameplay objects come from
// the fixture, and the last test goes through the real slot templates instead of Ally().
constexpr const char* kAllyShot = "TestAllyShot";

class AlliesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Templates::Register(kAllyShot,
                                    [](engine::GameObject& root, bool&) { root.AddComponent<BulletPlayerNormal>(); });
    }
    // Builds an ally whose attack clip lasts `clip` seconds with its shoot event halfway through.
    // The skeleton and the projectile name are assigned before SetAlliesHero, so they are in place
    // when the hero is set up.
    template <class Kind>
    Kind* Ally(std::shared_ptr<CharacterModel> def, float clip, bool showSkill = true) {
        auto* obj = engine::GameObject::Create("Ally");
        auto* sk = obj->AddComponent<engine::SkeletonRenderer>();
        sk->SetData(TestSkeleton(clip, clip / 2));
        auto* ally = obj->AddComponent<Kind>();
        ally->skeletonAnimation = sk;
        ally->bulletPrefab = kAllyShot;
        ally->SetAlliesHero(def, showSkill);
        return ally;
    }
    // Counts the projectiles that are out of the pool now, not the shots ever fired: one that goes
    // back lowers the figure.
    int Shots() { return engine::PoolManager::Get().SpawnedCount("Bullet"); }
};

TEST_F(AlliesTest, AttackClipShotAndIdleFollowTheInterval) {
    struct Case {
        float rate, clip, speed, shotAfter, idleAfter;
    } cases[] = {
        {2, 1.2f, 2.64f, 0.3333f, 0.4545f},  // the clip squeezed into the interval
        {1, 0.3f, 1, 0.2f, 0.2727f},         // the clip is shorter than the interval
    };
    // The expected times come from the shorter of clip and interval, divided by 1.5 for the shot
    // and by 1.1 for idle. At rate 2 the interval is 0.5 s, giving 0.3333 and 0.4545, and the
    // speed is 1.2 / 0.5 x 1.1 = 2.64. At rate 1 the 0.3 s clip is the shorter, giving 0.2 and
    // 0.2727 at speed 1. The shot is therefore not tied to the clip's own event, which at rate 2
    // would come after 0.6 / 2.64 = 0.227 s.
    for (const auto& c : cases) {
        auto* ally = Ally<ElftArcherHero>(MakeHero(1, 10, c.rate, 0, 0, true), c.clip, false);
        auto* enemy = SpawnEnemy(0, 6);
        int before = Shots();
        Run(1);
        ally->AttachNormal(enemy);
        EXPECT_NEAR(ally->skeletonAnimation->timeScale(), c.speed, 1e-3);
        // Run rounds to whole frames. For rate 2 this is 19 frames and the next run 2 more, so the
        // shot due at frame 20 falls between the two readings.
        Run(c.shotAfter - 0.02f);
        EXPECT_EQ(Shots(), before) << "rate " << c.rate;
        Run(0.04f);
        EXPECT_EQ(Shots(), before + 1) << "rate " << c.rate;
        ally->AttachNormal(enemy);  // within the interval: only the target moves
        // For rate 2 this adds 8 frames and ends at frame 29: past the return to idle at about
        // frame 27, yet still inside the 30-frame interval, so the second AttachNormal must not
        // have fired.
        Run(c.idleAfter - c.shotAfter + 0.02f);
        auto* entry = ally->skeletonAnimation->state().current();
        EXPECT_EQ(entry->animation->name, "Idle");
        EXPECT_EQ(Shots(), before + 1);
        engine::Destroy(ally->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(AlliesTest, TheAutoGunFiresAtTheFullRateWhenTheIntervalIsAWholeNumberOfFrames) {
    // The gun waits one interval between attacks and the ally refuses an attack
    // within one interval of the last: both count the same interval, so every
    // wait that ends is a shot.
    struct Case {
        float rate;
        int shotsIn6s;
    } cases[] = {{2, 12}, {3, 18}, {1.5f, 9}, {4, 24}, {1, 6}};
    // One range and one enemy serve all the cases; the enemy's default million hit points keep it
    // alive throughout.
    auto* range = engine::GameObject::Create("Range")->AddComponent<quorvel::heroes::ListEnemyOnRange>();
    gameplay->EnemyOnRange = range;
    range->AddEnemyObject(SpawnEnemy(0, 6)->gameObject());
    // The intervals are 30, 20, 40, 15 and 60 frames. Six seconds are 360 frames, which gives 12,
    // 18, 9, 24 and 6 shots; one lost frame per wait would already lower the faster counts.
    for (const auto& c : cases) {
        auto* ally = Ally<ElftArcherHero>(MakeHero(1, 10, c.rate, 0, 0, true), 0.2f, false);
        auto* slotObj = engine::GameObject::Create("Slot");
        // The slot stays inactive while it is put together and is switched on once it has its ally
        // and the gun has its range.
        slotObj->SetActive(false);
        auto* slot = slotObj->AddComponent<quorvel::heroes::AlliesHeroIngame>();
        slot->heroController = ally;
        slotObj->AddComponent<quorvel::heroes::AutoGunShot>()->enemyOnRange = range;
        slotObj->SetActive(true);
        Run(1);  // settles into its rhythm
        const int before = Shots();
        Run(6);
        EXPECT_EQ(Shots() - before, c.shotsIn6s) << "rate " << c.rate;
        // Slot and ally go together before another frame runs, so this gun neither acts without
        // its ally nor adds shots to the next case.
        engine::Destroy(slotObj);
        engine::Destroy(ally->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(AlliesTest, SkillIsReadyAtHalfTheCooldownAndUsedBySelfFiveSecondsLater) {
    auto def = MakeHero(1, 10, 1, 0, 0, true);
    auto skill = MakeSkill(1001, SkillKind::Active, SkillType::Line, SkillTarget::Enemy);
    // With a cooldown of 8 the skill is ready at 4 s, checked at 3.9 and 4.1. The automatic use
    // follows at about 9 s, and the next readiness a full 8 s later, at about 17 s, which the runs
    // below pass at 17.2.
    skill->coolDown = 8;
    def->skillList = {skill};
    auto* ally = Ally<ElftArcherHero>(def, 0.5f);
    auto* enemy = SpawnEnemy(0, 6);
    ally->AttachNormal(enemy);
    Run(3.9f);
    EXPECT_FALSE(ally->canUsedSkill);
    Run(0.2f);
    EXPECT_TRUE(ally->canUsedSkill);
    Run(5);
    EXPECT_EQ(ally->skillUses(), 1) << "used by itself at the valid target";
    EXPECT_FALSE(ally->canUsedSkill);
    // The volley: 20 projectiles in four salvoes over 0.6 s.
    Run(0.7f);
    // A lower bound, because ordinary shots share the pool with the volley.
    EXPECT_GE(Shots(), 20);
    Run(7.4f);
    EXPECT_TRUE(ally->canUsedSkill) << "a full cooldown after the use";
    gameplay->gameStatus = quorvel::battle::GameStatus::Pause;
    // Six seconds outlast the five-second wait for an automatic use, so the skill had its chance
    // and stayed ready for the tap.
    Run(6);
    EXPECT_EQ(ally->skillUses(), 1) << "not in Play: the automatic use is dropped";
    EXPECT_TRUE(ally->canUsedSkill);
    gameplay->gameStatus = quorvel::battle::GameStatus::Play;
    EXPECT_TRUE(ally->TapSkill());
    EXPECT_EQ(ally->skillUses(), 2);
}

TEST_F(AlliesTest, VolleyLeavesAsAFanStraightUp) {
    auto def = MakeHero(1, 10, 1, 0, 0, true);
    def->skillList = {MakeSkill(1001, SkillKind::Active, SkillType::Line, SkillTarget::Enemy)};
    auto* ally = Ally<ElftArcherHero>(def, 0.5f);
    std::vector<float> angles;
    // Passing x before y measures the angle from straight up, positive to the right. The slopes
    // 0.25 and 0.5 give 14.0 and 26.6 degrees. The order is the middle first, then the two on the
    // right, then the two on the left.
    for (auto& d : ally->_passiveDirect) angles.push_back(std::atan2(d.x, d.y) * 180 / std::numbers::pi_v<float>);
    ASSERT_EQ(angles.size(), 5u);
    EXPECT_NEAR(angles[0], 0, 0.05);
    EXPECT_NEAR(angles[1], 14.0, 0.05);
    EXPECT_NEAR(angles[2], 26.6, 0.05);
    EXPECT_NEAR(angles[3], -14.0, 0.05);
    EXPECT_NEAR(angles[4], -26.6, 0.05);
}

TEST_F(AlliesTest, StunHoldsUntilTheLatestTimerAndBuffsFromTheMainHeroStackAndEnd) {
    auto* ally = Ally<ElftArcherHero>(MakeHero(1, 100, 2, 0, 0, true), 0.5f, false);
    ally->StunHero(2);
    Run(1);
    // This stun ends at 6 s. The check at 2.1 s comes after the first timer has run out, and the
    // one at 6.1 s after both.
    ally->StunHero(5);
    Run(1.1f);
    EXPECT_EQ(ally->_curHeroStatus, MainHeroStatus::TiedUp) << "the second stun still runs";
    auto* enemy = SpawnEnemy(0, 6);
    ally->AttachNormal(enemy);
    EXPECT_EQ(ally->targetEnemy(), nullptr) << "a stunned ally ignores attacks";
    Run(4);
    EXPECT_EQ(ally->_curHeroStatus, MainHeroStatus::Normal);

    auto buff = MakeSkill(2, SkillKind::Active, SkillType::BulfAll, SkillTarget::Hero);
    buff->atkRatePercent = 50;
    buff->duaration = 2;
    ally->BulfFromMainHeroSkill(*buff);
    ally->BulfFromMainHeroSkill(*buff);
    // The two buffs multiply: rate 2 x 1.5 x 1.5 = 4.5, an interval of 0.2222 s. Adding the
    // percentages would give rate 4 and 0.25 s.
    EXPECT_NEAR(ally->shootInterval, 0.5f / 2.25f, 1e-4) << "active buffs stack";
    Run(2.1f);
    EXPECT_NEAR(ally->shootInterval, 0.5f, 1e-4);
    auto passive = MakeSkill(3, SkillKind::Passive, SkillType::BulfAll, SkillTarget::Hero);
    passive->damagePercentIncrease = 20;
    ally->BulfFromMainHeroSkill(*passive);
    ally->BulfFromMainHeroSkill(*passive);
    EXPECT_FLOAT_EQ(ally->_heroDataModel->damage, 120) << "a team passive reaches an ally once";
}

TEST_F(AlliesTest, WhiteMageRegeneratesTheCastleWhileItIsHurt) {
    struct Case {
        float damage, regen;
    } cases[] = {{120, 50}, {60, 30}};
    // Regeneration is not proportional to damage over the whole range: 60 gives 30, but 120 gives
    // 50 and not 60.
    for (const auto& c : cases) {
        auto* mage = Ally<quorvel::heroes::WhiteMageHero>(MakeHero(4, c.damage, 1, 0, 0, true), 0.5f, false);
        castle->curBlood = 500;
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(castle->AdditionRegen(), c.regen);
        castle->curBlood = castle->maxCastleBlood;
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(castle->AdditionRegen(), 0);
        EXPECT_TRUE(mage->_isRestoredCastleRegen);
        // The mage is removed so that the next case measures one mage's regeneration alone.
        engine::Destroy(mage->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(AlliesTest, AnAllyPlacedAfterTheHeroGetsTheHerosTeamPassives) {
    quorvel::heroes::RegisterBattleTemplates();
    auto* slotObj = engine::Templates::Instantiate(quorvel::battle::templates::kMainHeroSlot);
    auto* slot = slotObj->GetComponent<quorvel::heroes::MainHeroIngame>();
    // The castle must know the hero's slot before the ally is placed, since the ally's damage
    // below depends on that hero's passives.
    castle->mainHero = slot;
    auto def = MakeHero(2, 100, 1);
    auto team = MakeSkill(202, SkillKind::Passive, SkillType::BulfAll, SkillTarget::Hero);
    team->damagePercentIncrease = 10;
    // The team passive stands second on purpose. A first skill needs a hero level above its own,
    // and here both are level 1, so in first place it would stay off.
    def->skillList = {MakeSkill(201, SkillKind::Active, SkillType::CycleAoe, SkillTarget::Enemy), team};
    slot->SetMainHero(*def);
    ASSERT_NE(slot->Hero(), nullptr);
    EXPECT_FLOAT_EQ(slot->GetHeroDataModel()->damage, 110);

    auto* allyObj = engine::Templates::Instantiate(quorvel::battle::templates::kAllySlot);
    auto* allySlot = allyObj->GetComponent<quorvel::heroes::AlliesHeroIngame>();
    castle->allies[0] = allySlot;
    allySlot->SetAlliesHero(*MakeHero(1, 50, 1, 0, 0, true), 1);
    ASSERT_TRUE(allySlot->HasHero());
    EXPECT_FLOAT_EQ(allySlot->GetHeroDataModel()->damage, 55) << "+10 % of its own damage";
    castle->allies[0] = nullptr;
}

}  // namespace
