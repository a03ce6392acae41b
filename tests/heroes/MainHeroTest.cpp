// The main hero on the fixed-step clock: the clip speed fitted to the attack
// rate, the hold and automatic gates, passive turns, the DPS figure, passive
// and timed buffs, and stun with tie-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HeroFixture.h"
#include "battle/BattleNames.h"
#include "battle/IHeroSlots.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "heroes/main/MainHeroArcher.h"
#include "heroes/main/MainHeroIcePriest.h"
#include "heroes/main/MainHeroKnight.h"
#include "heroes/projectiles/BulletPlayerNormal.h"
#include "heroes/slot/MainHeroIngame.h"
#include "heroes/targeting/InGameAreaClick.h"
#include "heroes/targeting/ListEnemyOnRange.h"
#include "heroes/templates/HeroTemplates.h"

using namespace heroes_test;
using quorvel::heroes::BulletPlayerNormal;
using quorvel::heroes::MainHeroIngameController;
using quorvel::heroes::MainHeroStatus;

namespace {

constexpr const char* kShot = "TestHeroShot";

// Replaces the passive with a counter, so a passive turn spawns no projectile and shows up as a
// shot missing from Shots().
class CountingHero : public MainHeroIngameController {
public:
    int passives = 0;
    void DoPassive() override { ++passives; }
};

class MainHeroTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Templates::Register(kShot,
                                    [](engine::GameObject& root, bool&) { root.AddComponent<BulletPlayerNormal>(); });
    }

    // Sets up a hero of the given kind, with the shoot event in the middle of its attack clip.
    // Everything the hero uses is assigned before SetMainHero.
    template <class Kind>
    Kind* Hero(std::shared_ptr<CharacterModel> def, float clip = 1.0f) {
        auto* obj = engine::GameObject::Create("Hero");
        auto* sk = obj->AddComponent<engine::SkeletonRenderer>();
        sk->SetData(TestSkeleton(clip, clip / 2));
        auto* hero = obj->AddComponent<Kind>();
        hero->skeletonAnimation = sk;
        hero->bulletPrefab = kShot;
        auto* hook = obj->AddComponent<quorvel::heroes::AttackEndEvent>();
        hook->skeletonAnimation = sk;
        hook->eventName = "shoot";
        // The callback keeps a plain pointer to the hero. The hook sits on the same object as the
        // hero, so the two are destroyed together.
        hook->eventAction.push_back([hero] { hero->SpinAttackEndEvent(); });
        hero->SetMainHero(def);
        return hero;
    }

    int Shots() { return engine::PoolManager::Get().SpawnedCount("Bullet"); }
    // Gives an empty name when no clip is playing, so a comparison fails with a readable message
    // instead of reading through a null entry.
    static std::string Clip(MainHeroIngameController* h) {
        auto* e = h->skeletonAnimation->state().current();
        return e && e->animation ? e->animation->name : "";
    }
};

TEST_F(MainHeroTest, AttackClipIsFittedToTheIntervalAndCappedAt30) {
    struct Case {
        float rate, clip, speed, backToIdle, buffedInterval;
    } cases[] = {
        {2, 1.0f, 2.4f, 0.5f, 0},          // squeezed into 1/1.2 of the 0.5 s interval
        {0.5f, 1.0f, 1, 1.0f, 0},          // the interval is longer than the clip
        {100, 1.0f, 14.4f, 1.0f / 12, 0},  // the stat block holds at most 12 attacks a second
        {12, 1.0f, 30, 0.01f, 0.01f},      // buffed far beyond: the speed cap
    };
    // The speed is clip / interval x 1.2, not below 1 and not above 30. Rate 2 gives 1 / 0.5 x 1.2
    // = 2.4; rate 100 is held at 12 and gives 14.4; an interval of 0.01 would give 120 and is cut
    // to 30. The return to idle is expected after the shorter of clip and interval.
    for (const auto& c : cases) {
        auto* hero = Hero<MainHeroIngameController>(MakeHero(1, 10, c.rate), c.clip);
        // Written after setup, because the rate in the definition cannot bring the interval below
        // 1/12 s.
        if (c.buffedInterval > 0) hero->shootInterval = c.buffedInterval;
        hero->AttachNormal({0, 1});
        EXPECT_NEAR(hero->skeletonAnimation->timeScale(), c.speed, 1e-3) << "rate " << c.rate;
        EXPECT_EQ(Clip(hero), "attack");
        Run(c.backToIdle + 0.05f);
        EXPECT_EQ(Clip(hero), "idle") << "rate " << c.rate;
        engine::Destroy(hero->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(MainHeroTest, HeldShotsWaitTheIntervalPlusATenthAndAutoShotsTheIntervalOnly) {
    auto* area = engine::GameObject::Create("Touch")->AddComponent<quorvel::heroes::InGameAreaClick>();
    // With the pointer not followed, isHoldDown keeps the value the test gives it.
    area->followPointer = false;
    auto* hero = Hero<CountingHero>(MakeHero(1, 10, 2));
    // Held: more than 0.6 s between attacks.
    area->isHoldDown = true;
    engine::Input::Current().InjectMouse(0, true, {540, 400});
    std::vector<double> times;
    int turns = hero->_passiveTurnCount;
    // An attack shows as a change in the turn count, noted in the frame it happens. The wait must
    // exceed 0.5 + 0.1 = 0.6 s, or 36 frames, so attacks land about 37 frames apart; the upper
    // bound of 0.625 s leaves room for one late frame but not two.
    for (int f = 0; f < 240; ++f) {
        engine.RunFrames(1);
        if (hero->_passiveTurnCount != turns) times.push_back(engine::Time::time());
        turns = hero->_passiveTurnCount;
    }
    ASSERT_GE(times.size(), 3u);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.6 - 1e-6);
        EXPECT_LT(times[i] - times[i - 1], 0.6 + 1.5 / 60);
    }
    // While the field is held the auto attack only pushes the clock on.
    auto* enemy = SpawnEnemy(0, 8);
    int before = hero->_passiveTurnCount;
    hero->Attack({}, enemy->gameObject());
    EXPECT_EQ(hero->_passiveTurnCount, before);
    // Released: an automatic attack as soon as more than one interval has passed.
    area->isHoldDown = false;
    engine::Input::Current().InjectMouse(0, false, {540, 400});
    times.clear();
    turns = hero->_passiveTurnCount;
    // Attack is offered in every frame, as an auto attacker would, so the hero's own gate sets the
    // pace. The first frame past 0.5 s is the 31st, and the tolerance allows one frame either way.
    for (int f = 0; f < 180; ++f) {
        engine.RunFrames(1);
        hero->Attack({}, enemy->gameObject());
        if (hero->_passiveTurnCount != turns) times.push_back(engine::Time::time());
        turns = hero->_passiveTurnCount;
    }
    ASSERT_GE(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.5 + 1.0 / 60, 1.0 / 60);
}

TEST_F(MainHeroTest, AutoAimClampsTheTargetBelowTheCastle) {
    auto* hero = Hero<MainHeroIngameController>(MakeHero(1, 10, 2));
    hero->heroPointLookUp = engine::GameObject::Create("LookUp");
    auto* enemy = SpawnEnemy(1, -9);
    // Longer than the 0.5 s interval, so the automatic attack below is not refused for coming too
    // early.
    Run(0.6f);
    hero->Attack({}, enemy->gameObject());
    // The two limits differ: for an enemy at y -9 the look-up point stops at -2.5, while the shot
    // is aimed at -6.
    EXPECT_FLOAT_EQ(hero->heroPointLookUp->transform().position().y, -2.5f);
    EXPECT_FLOAT_EQ(hero->attackDirection.y, -6.0f) << "aimed at y -6 from a muzzle at the origin";
}

TEST_F(MainHeroTest, TheAutoAttackerAimsAtTheEnemysStunMarker) {
    engine::Input::Current().Reset();  // no finger on the field
    quorvel::heroes::RegisterBattleTemplates();
    auto* slotObj = engine::Templates::Instantiate(quorvel::battle::templates::kMainHeroSlot);
    auto* slot = slotObj->GetComponent<quorvel::heroes::MainHeroIngame>();
    castle->mainHero = slot;
    slot->SetMainHero(*MakeHero(1, 10, 2));
    auto* hero = slot->Hero();
    ASSERT_NE(hero, nullptr);
    auto* range = engine::GameObject::Create("Range")->AddComponent<quorvel::heroes::ListEnemyOnRange>();
    gameplay->EnemyOnRange = range;
    auto* enemy = SpawnEnemy(2, 6);
    enemy->stunObj = engine::GameObject::Create("Stun", enemy->gameObject());
    // The marker ends up at (2.25, 6.8), away from the enemy's (2, 6) on both axes, so aiming at
    // the enemy itself would fail both comparisons. It is inactive, and its position must count
    // all the same.
    enemy->stunObj->transform().localPosition = {0.25f, 0.8f, 0};
    enemy->stunObj->SetActive(false);
    range->AddEnemyObject(enemy->gameObject());
    const int before = hero->_passiveTurnCount;
    // One second covers the 0.5 s interval with room to spare, so at least one automatic attack
    // has to fall inside it.
    Run(1);
    ASSERT_GT(hero->_passiveTurnCount, before) << "the auto attacker attacked";
    const auto marker = enemy->stunObj->transform().position();
    const auto look = hero->heroPointLookUp->transform().position();
    EXPECT_FLOAT_EQ(look.x, marker.x);
    EXPECT_FLOAT_EQ(look.y, marker.y) << "the marker, not the enemy's feet at y 6";
    // The castle lets go of the slot before the test ends.
    castle->mainHero = nullptr;
}

TEST_F(MainHeroTest, PassiveTurnReplacesEveryNPlusFirstShot) {
    auto def = MakeHero(2, 10, 0.5f);
    def->Passive->ActiveType = PassiveActiveType::AfterXShootTurn;
    def->Passive->ValueToActive = 3;
    auto* hero = Hero<CountingHero>(def);
    std::vector<int> shots, passives;
    // With a value of 3, attacks 1 to 3 shoot, the 4th is the passive and the 5th shoots again.
    // AttachNormal does not wait for the 2 s interval, so attacks can follow every 1.1 s, which is
    // enough for the shoot event at 0.5 s and the end of the 1 s clip.
    for (int attack = 0; attack < 5; ++attack) {
        hero->AttachNormal({0, 1});
        Run(1.1f);
        shots.push_back(Shots());
        passives.push_back(hero->passives);
    }
    EXPECT_EQ(shots, (std::vector<int>{1, 2, 3, 3, 4}));
    EXPECT_EQ(passives, (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(MainHeroTest, ArcherFiresTwoFansOnEveryPassiveTurn) {
    auto def = MakeHero(1, 10, 0.5f);
    def->Passive->ActiveType = PassiveActiveType::AfterXShootTurn;
    def->Passive->ValueToActive = 2;
    auto* hero = Hero<quorvel::heroes::MainHeroArcher>(def);
    std::vector<int> perAttack;
    for (int attack = 0; attack < 7; ++attack) {
        int before = Shots();
        hero->AttachNormal({0, 1});
        Run(1.1f);
        perAttack.push_back(Shots() - before);
    }
    // With a value of 2 the passive turns are attacks 3 and 6, and each is followed by a second
    // fan of five on the next attack. That follow-up counts as a turn of the new round, so a
    // single ordinary shot, attack 5, stands between the pairs.
    EXPECT_EQ(perAttack, (std::vector<int>{1, 1, 5, 5, 1, 5, 5}));
}

TEST_F(MainHeroTest, DpsFigurePerKindRoundsHalfToEvenAndIsStored) {
    struct Case {
        int kind;  // 1 archer, 2 knight, 3 priest
        float d, r, c, k;
        int n;
        int64_t dps;
        const char* line;
    } cases[] = {
        {1, 100, 2, 10, 50, 4, 460, "Archer DPS:460"},  // (105 + 5 x 100 / 4) x 2
        {2, 100, 2, 10, 50, 5, 330, "Knight DPS:330"},  // (105 + 3 x 100 / 5) x 2
        {3, 100, 2, 10, 50, 0, 610, "Priest DPS:610"},  // (2 x 100 + 105) x 2
        {1, 100, 2, 10, 50, 0, 210, "Archer DPS:210"},  // no usable turn count: no passive term
        {3, 1, 2.5f, 0, 0, 0, 8, "Priest DPS:8"},       // 7.5 goes to 8
        {3, 1, 1.5f, 0, 0, 0, 4, "Priest DPS:4"},       // 4.5 goes to 4
    };
    // The 105 in the first rows is 100 damage plus a 10 % chance of 50 % more, so 5 on average.
    // The last two rows are (2 x 1 + 1) x rate. Of these, 4.5 is the one that proves the rounding:
    // it must give 4 where rounding half up gives 5, while 7.5 becomes 8 either way.
    for (const auto& c : cases) {
        // Capturing starts before the hero is built, so the line is caught whether setup or
        // GetDPSHero writes it.
        engine::LogCapture log;
        auto def = MakeHero(c.kind, c.d, c.r, c.c, c.k);
        def->Passive->ValueToActive = c.n;
        MainHeroIngameController* hero = nullptr;
        if (c.kind == 1) hero = Hero<quorvel::heroes::MainHeroArcher>(def);
        if (c.kind == 2) hero = Hero<quorvel::heroes::MainHeroKnight>(def);
        if (c.kind == 3) hero = Hero<quorvel::heroes::MainHeroIcePriest>(def);
        EXPECT_EQ(hero->GetDPSHero(), c.dps) << c.line;
        // The figure lives in a shared object that outlasts the loop pass; neighbouring cases
        // expect different values, so a stale one is noticed.
        EXPECT_EQ(quorvel::battle::GameStats::GetInstance()->mainHeroDPS, c.dps);
        auto texts = log.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.line), texts.end()) << c.line;
    }
}

// A castle slot that claims to hold a hero and counts the skills shared with it. It owns the stat
// block it hands out and applies nothing to it.
class CountingAlly : public quorvel::battle::IAllySlot {
public:
    int shared = 0;
    HeroDataModel block;
    void SetAlliesHero(const CharacterModel&, int) override {}
    bool HasHero() const override { return true; }
    HeroDataModel* GetHeroDataModel() override { return &block; }
    void StunHero(float) override {}
    void BulfFromMainHeroSkill(const SkillModel&) override { ++shared; }
};

TEST_F(MainHeroTest, PassiveSkillsApplyByLevelAndTeamPassivesReachTheAllies) {
    CountingAlly ally;
    // Set before the hero is built, because the team passives are shared while SetMainHero runs.
    castle->allies[0] = &ally;
    // Skill 1 needs a level strictly above its own; skills 2 and 3 apply at equal level.
    auto def = MakeHero(2, 100, 2);
    def->level = 3;
    auto s1 = MakeSkill(1, SkillKind::Passive, SkillType::BulfOne, SkillTarget::Hero);
    s1->characterLevel = 3;
    s1->damagePercentIncrease = 10;
    auto s2 = MakeSkill(2, SkillKind::Passive, SkillType::BulfAll, SkillTarget::Hero);
    s2->characterLevel = 3;
    s2->atkRatePercent = 20;
    def->skillList = {s1, s2};
    auto* hero = Hero<MainHeroIngameController>(def);
    EXPECT_FLOAT_EQ(hero->_heroDataModel->damage, 100) << "skill 1 at the hero's own level stays off";
    // Rate 2 raised by 20 % is 2.4, and 1 / 2.4 gives the interval of 0.41667 s below.
    EXPECT_FLOAT_EQ(hero->_heroDataModel->atkRate, 2.4f);
    EXPECT_NEAR(hero->shootInterval, 0.41667f, 1e-4);
    EXPECT_EQ(ally.shared, 1);
    ASSERT_EQ(hero->TeamPassives().size(), 1u);
    // The ally is a local variable and the castle outlives it, so the pointer must be cleared
    // before the test returns.
    castle->allies[0] = nullptr;
}

TEST_F(MainHeroTest, ActiveBuffSkillLastsItsBaseDurationAndTimedBlocksReplaceEachOther) {
    auto* hero = Hero<MainHeroIngameController>(MakeHero(2, 100, 2));
    auto buff = MakeSkill(2, SkillKind::Active, SkillType::BulfAll, SkillTarget::Hero);
    buff->atkRatePercent = 50;
    buff->duaration = 3;
    hero->UsedSkillBulfActive(*buff);
    // Rate 2 raised by half is 3, so the interval drops to a third of a second until the 3 s are
    // over.
    EXPECT_NEAR(hero->shootInterval, 1.0f / 3, 1e-4);
    Run(3.1f);
    EXPECT_NEAR(hero->shootInterval, 0.5f, 1e-4);

    auto first = std::make_shared<HeroDataModel>();
    first->damage = 50;
    first->duration = 10;
    auto second = std::make_shared<HeroDataModel>();
    second->damage = 20;
    second->duration = 2;
    hero->UsedSkillBulf(first);
    EXPECT_FLOAT_EQ(hero->_heroDataModel->damage, 150);
    Run(1);
    // The second block arrives while the first still has 9 s to run. Stacked, the two would give
    // 170; replaced, they give 120, and after the second block's own 2 s the base of 100 is back.
    hero->UsedSkillBulf(second);
    EXPECT_FLOAT_EQ(hero->_heroDataModel->damage, 120) << "the first block comes off at once";
    Run(2.1f);
    EXPECT_FLOAT_EQ(hero->_heroDataModel->damage, 100);
    EXPECT_FALSE(hero->_SkillBulf.active);
}

TEST_F(MainHeroTest, TiedUpUntilTheLatestTimerAndEachMarkerWithItsOwn) {
    auto* hero = Hero<MainHeroIngameController>(MakeHero(2, 10, 2));
    hero->tiedUpObj = engine::GameObject::Create("Tied");
    hero->stunObj = engine::GameObject::Create("Stun");
    hero->tiedUpObj->SetActive(false);
    hero->stunObj->SetActive(false);
    // The tie-up runs to 5 s and the stun, given at 1 s, to 2 s. At 2.1 s the stun marker is off
    // while the shared TiedUp status holds; at 5.1 s both are over. A shorter stun must not cut
    // the longer tie-up.
    hero->TiedUpHero(5);
    Run(1);
    hero->StunHero(1);
    Run(1.1f);
    EXPECT_EQ(hero->CurHeroStatus(), MainHeroStatus::TiedUp) << "the tie-up still runs";
    EXPECT_FALSE(hero->stunObj->activeSelf());
    EXPECT_TRUE(hero->tiedUpObj->activeSelf());
    Run(3);
    EXPECT_EQ(hero->CurHeroStatus(), MainHeroStatus::Normal);
    EXPECT_FALSE(hero->tiedUpObj->activeSelf());
}

TEST_F(MainHeroTest, ProjectileFlies12AndAHalfUnitsASecondAndHitsOnce) {
    auto* obj = engine::PoolManager::Get().Spawn("Bullet", kShot, {});
    auto* bullet = obj->GetComponent<BulletPlayerNormal>();
    bullet->SetDirectionWithSpeed({0, 0, 0}, 0.5f);  // no heading: straight up
    auto block = std::make_shared<HeroDataModel>();
    block->damage = 10;
    bullet->SetHeroDataModel(block);
    Run(1);
    // A speed argument of 0.5 comes out as 12.5 units a second. One frame is about 0.21 units, so
    // the tolerance forgives a single frame.
    EXPECT_NEAR(obj->transform().position().y, 12.5f, 0.25f);
    EXPECT_NEAR(obj->transform().position().x, 0, 1e-4);

    auto* a = SpawnEnemy(0, 12.5f, 100);
    auto* b = SpawnEnemy(0, 12.6f, 100);
    // The contacts are made by hand and no frame runs afterwards, so physics cannot add hits of
    // its own. The second contact reaches a projectile that has already struck.
    bullet->OnTriggerEnter2D(a->GetCollider());
    bullet->OnTriggerEnter2D(b->GetCollider());
    EXPECT_FLOAT_EQ(a->blood, 90);
    EXPECT_FLOAT_EQ(b->blood, 100) << "an ordinary projectile hurts one enemy";
    EXPECT_FALSE(engine::PoolManager::Get().IsSpawned(obj)) << "back in its pool";

    auto* skillObj = engine::PoolManager::Get().Spawn("Bullet", kShot, {});
    // The tag is what sets this projectile apart: the stat block and the enemies are the same, yet
    // both lose 10 and the first goes from 90 to 80.
    skillObj->tag = "Skill";
    auto* skill = skillObj->GetComponent<BulletPlayerNormal>();
    skill->SetHeroDataModel(block);
    skill->OnTriggerEnter2D(a->GetCollider());
    skill->OnTriggerEnter2D(b->GetCollider());
    EXPECT_FLOAT_EQ(a->blood, 80);
    EXPECT_FLOAT_EQ(b->blood, 90) << "a skill projectile passes through";
}

}  // namespace
