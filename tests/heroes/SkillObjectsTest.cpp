// The skill objects and the battle pieces around them on the fixed clock:
// the area's copied effect and its uncapped twin, the ally laser's beam, the
// skills' own looping sounds, the buff glow on a hero, the idle aim's glide,
// the drag marker and the skill button's info control.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "HeroFixture.h"
#include "battle/BattleNames.h"
#include "engine/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "heroes/HeroBattle.h"
#include "heroes/HeroesServices.h"
#include "heroes/buffs/BuffEffect.h"
#include "heroes/main/MainHeroIngameController.h"
#include "heroes/skills/AlliesSkillLineControl.h"
#include "heroes/skills/AoeSkillControll.h"
#include "heroes/skills/MageSkill3Control.h"
#include "heroes/skills/MoveHeroUI.h"
#include "heroes/skills/SkillHeroInGameUI.h"
#include "heroes/templates/HeroTemplates.h"
#include "shell/SoundManager.h"
#include "shell/StringExtensions.h"

using namespace heroes_test;
using quorvel::heroes::AoeSkillControll;

namespace {

// Plays skill objects and battle controls built from the registered templates or by hand, and
// checks what is shown, heard and hurt at given moments. The area tests share MakeArea and Block:
// data is set first, the marker is placed, and ShowAoeSkillData starts the strike whose results
// the clock then reveals. The laser and the storm are taken from inside an ally template, switched
// on and given their skill before use. Input, sound and service settings reach beyond a single
// object, so they are set before a test and the services are cleared after it, ahead of the base
// teardown.
class SkillObjectsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Input::Current().Reset();
        quorvel::heroes::RegisterBattleTemplates();
        quorvel::shell::SoundManager::GetInstance()->isPlaySound = true;
    }
    void TearDown() override {
        engine::ServiceSlots::ClearAll();
        BattleFixture::TearDown();
    }
    // A stat block with a fixed damage of 50, so one strike takes an enemy from 1000 to 950.
    static std::shared_ptr<HeroDataModel> Block(float range) {
        auto b = std::make_shared<HeroDataModel>();
        b->damage = 50;
        b->atkRange = range;
        return b;
    }
    // An area with its red circle and effect, as the slot template builds it.
    template <class Area>
    Area* MakeArea() {
        // The marker gets a parent of its own, which leaves a place beside it for an effect copy
        // that has to outlive the marker's hiding.
        auto* system = engine::GameObject::Create("System");
        auto* marker = engine::GameObject::Create("Area", system);
        auto* area = marker->AddComponent<Area>();
        area->redCycle = engine::GameObject::Create("RedCircle", marker);
        area->aoeSkill = engine::GameObject::Create("Effect", marker);
        // Hidden at first, so a test can tell whether the area showed this effect or a copy of it.
        area->aoeSkill->SetActive(false);
        area->aoeSkillPrefab = "HeroAreaBurst";
        return area;
    }
};

TEST_F(SkillObjectsTest, TheAreaStrikesWithACopyOfItsEffectThatGoesAfterFiveSeconds) {
    auto* area = MakeArea<AoeSkillControll>();
    auto* enemy = SpawnEnemy(3, 0, 1000);
    area->SetAoeSkillData(Block(12), nullptr);
    EXPECT_FLOAT_EQ(area->_skillDataModel->atkRange, 8) << "capped at 8";
    // The area is placed after its data is set and before the release, and the enemy at x 3 lies
    // well inside the capped range of 8.
    area->transform().SetPosition({0, 0, 0});
    area->ShowAoeSkillData();
    engine::GameObject* copy = area->lastEffectCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(area->aoeSkill->activeSelf()) << "the copy plays, not the effect itself";
    EXPECT_NE(copy->transform().parent(), &area->transform()) << "beside the marker, which hides after the strike";
    // The effect is scaled to the capped range of 8, not to the 12 that was asked for.
    EXPECT_FLOAT_EQ(copy->transform().localScale.x, 8);
    // Once the copy is destroyed this reference reads as null, while the plain pointer would be
    // left dangling.
    engine::Ref<engine::GameObject> watch(copy);
    Run(0.55f);
    EXPECT_FLOAT_EQ(enemy->blood, 950) << "struck half a second after the release";
    Run(1);
    EXPECT_FALSE(area->gameObject()->activeSelf()) << "the marker hides";
    EXPECT_TRUE(watch.get() && watch->activeInHierarchy()) << "the copy still shows";
    // Brings the time since ShowAoeSkillData to 4.95 s; the next run takes it to 5.05 s, so the
    // five seconds count from that call.
    Run(3.4f);
    EXPECT_TRUE(watch.get());
    Run(0.1f);
    EXPECT_FALSE(watch.get()) << "destroyed 5 s after the strike";
    // The second skill's flash at the hero fades and goes by itself.
    engine::Ref<engine::GameObject> flash(engine::Templates::Instantiate("HeroBuffAura", engine::Vector3{}));
    ASSERT_TRUE(flash.get());
    // The checks at 0.9 and 1.1 s place the end of the flash at about one second.
    Run(0.9f);
    EXPECT_TRUE(flash.get());
    Run(0.2f);
    EXPECT_FALSE(flash.get());
}

TEST_F(SkillObjectsTest, TheUncappedAreaShowsItsEffectItselfAndHurtsItsWholeRange) {
    auto* area = MakeArea<quorvel::heroes::SkillBulfUI>();
    // At 11 units even the near edge of the collider, at 10.6, is out of reach of a range capped
    // at 8, so a hit proves that the full 12 counts.
    auto* far = SpawnEnemy(11, 0, 1000);
    area->SetAoeSkillData(Block(12), nullptr);
    EXPECT_FLOAT_EQ(area->_skillDataModel->atkRange, 12);
    area->transform().SetPosition({0, 0, 0});
    area->ShowAoeSkillData();
    EXPECT_EQ(area->lastEffectCopy(), nullptr);
    EXPECT_TRUE(area->aoeSkill->activeSelf());
    Run(0.55f);
    EXPECT_FLOAT_EQ(far->blood, 950) << "11 units away, inside 12";
    // At 1.05 s after the release the effect has hidden again. It belongs to the area and is
    // switched off, where the other area's copy is destroyed.
    Run(0.5f);
    EXPECT_FALSE(area->aoeSkill->activeSelf());
}

TEST_F(SkillObjectsTest, TheLaserIsATwoPointBeamWithAScrollingTileAndItsOwnHum) {
    auto* ally = engine::Templates::Instantiate("Ally_GiantGuardian");
    ASSERT_NE(ally, nullptr);
    auto* line = ally->GetComponentInChildren<quorvel::heroes::AlliesSkillLineControl>(true);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->lazerBeam, nullptr);
    ASSERT_NE(line->_soundEffect, nullptr);
    SpawnEnemy(0, 8, 1e6f);
    auto skill = MakeSkill(1007, SkillKind::Active, SkillType::Line, SkillTarget::Enemy);
    // The skill object is found even while inactive and has to be switched on before it gets its
    // data and is used.
    line->gameObject()->SetActive(true);
    line->SetSkillData(MakeHero(7, 10, 1, 0, 0, true), *skill);
    line->UsedAOESkill({0, 8, 0});
    EXPECT_TRUE(line->_soundEffect->isPlaying()) << "the hum starts with the beam";
    engine.RunFrames(1);
    const auto a = line->startPos->transform().position(), b = line->endPos->transform().position();
    const auto drawn = line->lazerBeam->DrawnPoints();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0].y, a.y);
    EXPECT_FLOAT_EQ(drawn[1].y, b.y);
    EXPECT_FLOAT_EQ(line->beamEnd->transform().position().y, b.y);
    EXPECT_FLOAT_EQ(line->lazerBeam->tileLength, 3) << "one tile every 3 units";
    const float offset = line->lazerBeam->textureOffset;
    engine.RunFrames(1);
    float moved = line->lazerBeam->textureOffset - offset;
    // The offset may wrap round within one tile. A step back of 0.133 would then read as about
    // +0.867, and taking off 1 restores the true step.
    if (moved > 0.5f) moved -= 1;
    EXPECT_NEAR(moved, -8.0f / 60, 1e-4) << "scrolls back 8 a second";
    // With the two single frames this makes 134 frames, or 2.23 s, short of the end at 1.5 + 1 =
    // 2.5 s. The following 21 frames lead to 2.58 s, just past it.
    Run(2.2f);
    EXPECT_TRUE(line->skillLazer->activeSelf()) << "four hits at 0, 0.5, 1.0 and 1.5 s, then a second more";
    Run(0.35f);
    EXPECT_FALSE(line->skillLazer->activeSelf());
    EXPECT_FALSE(line->_soundEffect->isPlaying()) << "and stops with it";
}

TEST_F(SkillObjectsTest, TheStormBlowsItsWindOnlyWhileItLastsAndOnlyWithSoundOn) {
    for (bool sound : {true, false}) {
        // The setting is in place before the storm starts, and each pass builds a new ally, so no
        // sound carries over from the pass before.
        quorvel::shell::SoundManager::GetInstance()->isPlaySound = sound;
        auto* ally = engine::Templates::Instantiate("Ally_Seraph");
        auto* storm = ally->GetComponentInChildren<quorvel::heroes::MageSkill3Control>(true);
        ASSERT_NE(storm, nullptr);
        ASSERT_NE(storm->stormAudio, nullptr);
        storm->gameObject()->SetActive(true);
        storm->SetMainHero(MakeHero(9, 10, 1, 0, 0, true),
                           MakeSkill(1009, SkillKind::Active, SkillType::AOEBuyTime, SkillTarget::Enemy));
        storm->StartUsedSkill();
        EXPECT_EQ(storm->stormAudio->isPlaying(), sound);
        // The wind is checked at 4.5 s and again at 5.1 s, so it has to stop between the two. With
        // sound off it must stay silent at each check.
        Run(4.5f);
        EXPECT_EQ(storm->stormAudio->isPlaying(), sound) << "five pulses";
        Run(0.6f);
        EXPECT_FALSE(storm->stormAudio->isPlaying());
        engine::Destroy(ally);
        engine.RunFrames(1);
    }
}

TEST_F(SkillObjectsTest, ABuffThatLandsOnTheHeroGlowsAndGoesBackToItsPool) {
    // Every buff skill of the game names an effect and an icon that are shipped.
    int buffs = 0;
    for (const char* file : {"gameCharacters.json", "gameAllies.json"}) {
        // The path starts from the source folder, so the test does not depend on where it is run.
        // If a file cannot be opened, the parser throws on the empty stream and the test fails.
        std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "content" / "data" / file);
        const auto json = nlohmann::json::parse(in);
        for (const auto& hero : json.at("listCharacters"))
            for (const auto& skill : hero.at("skillList")) {
                // A skill with no type reads as empty text and is passed over, while a buff with
                // no path or icon goes on to the checks below.
                const std::string type = skill.value("skillTypes", "");
                if (type != "BulfOne" && type != "BulfAll") continue;
                ++buffs;
                const int id = skill.value("skillID", 0);
                // The shipped data holds a full asset path; what is left after shortening must be
                // the name of a registered template.
                const std::string fx =
                    quorvel::shell::StringExtensions::RemoveRedundantResourceLink(skill.value("prefabPath", ""));
                EXPECT_TRUE(engine::Templates::Exists(fx)) << id << ": " << fx;
                EXPECT_FALSE(quorvel::heroes::SkillIconPath(skill.value("spritePath", "")).empty()) << id;
            }
    }
    // Guards the loop itself: if the type names in the data changed, no buff would match and the
    // checks above would pass without testing anything.
    EXPECT_GE(buffs, 5);
    EXPECT_FALSE(quorvel::heroes::SkillIconPath("Assets/Resources/Sprites/skill_icon.png+Skill_H01_2").empty())
        << "the seraph's aura icon";

    auto* hero = engine::GameObject::Create("Hero");
    auto skill = MakeSkill(202, SkillKind::Active, SkillType::BulfAll, SkillTarget::Hero);
    skill->prefabPath = "Assets/Resources/Effects/BuffAuraBlue.prefab";
    // The buff lasts 4 s but the glow does not follow it: the glow is gone by 1.3 s.
    skill->duaration = 4;
    gameplay->MainHeroTakeBuff(hero, *skill);
    auto& pools = engine::PoolManager::Get();
    ASSERT_EQ(pools.SpawnedCount(quorvel::battle::pools::kVfx), 1);
    auto* glow = hero->GetComponentInChildren<quorvel::heroes::BuffEffect>();
    ASSERT_NE(glow, nullptr) << "on the hero";
    Run(0.6f);
    // About half way after 0.6 s, which puts the whole glow at roughly 1.2 s, inside the next run.
    EXPECT_GT(glow->progress(), 0.4f);
    EXPECT_LT(glow->progress(), 0.6f);
    Run(0.7f);
    EXPECT_EQ(pools.SpawnedCount(quorvel::battle::pools::kVfx), 0) << "back in its pool";
    gameplay->MainHeroTakeBuff(hero, *skill);
    EXPECT_EQ(pools.SpawnedCount(quorvel::battle::pools::kVfx), 1) << "and out again for the next buff";
    // The old pointer is still good because the pool hands the same object out again, so its
    // progress has to be reset on each use.
    EXPECT_LT(glow->progress(), 0.1f) << "from its start";
}

TEST_F(SkillObjectsTest, TheIdleAimGlidesHomeOverATenthOfASecond) {
    auto* obj = engine::GameObject::Create("Hero");
    // No hero definition is set, so the idle glide has to work from the look-up point alone.
    auto* hero = obj->AddComponent<quorvel::heroes::MainHeroIngameController>();
    hero->heroPointLookUp = engine::GameObject::Create("LookUp", obj);
    hero->heroPointLookUp->transform().localPosition = {4, 6, 0};
    engine.RunFrames(180);  // 3 s: not more than 3 yet
    EXPECT_FLOAT_EQ(hero->heroPointLookUp->transform().localPosition.x, 4);
    // The glide starts once more than 180 frames have passed and takes six. Four frames on, the
    // point is between 4 and 0; eight frames on, it rests at home, (0, 2).
    engine.RunFrames(4);
    const auto mid = hero->heroPointLookUp->transform().localPosition;
    EXPECT_LT(mid.x, 4);
    EXPECT_GT(mid.x, 0) << "on its way";
    engine.RunFrames(4);
    const auto end = hero->heroPointLookUp->transform().localPosition;
    EXPECT_FLOAT_EQ(end.x, 0);
    EXPECT_FLOAT_EQ(end.y, 2);
}

TEST_F(SkillObjectsTest, TheDragMarkerFollowsTheFingerAndReportsWhereItLetGo) {
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<quorvel::heroes::MoveHeroUI>();
    std::vector<engine::Vector2> moves, ends;
    engine.RunFrames(1);
    engine::Input::Current().InjectMouse(0, true, {540, 960});
    engine.RunFrames(2);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    // The callbacks are attached after the press has settled, so the two frames that follow are
    // the ones counted.
    marker->onMoveHeroDelegate = [&](engine::Vector2 p) { moves.push_back(p); };
    marker->endMoveHeroDelegate = [&](engine::Vector2 p) { ends.push_back(p); };
    engine.RunFrames(2);
    EXPECT_EQ(moves.size(), 2u) << "once a frame while held";
    // Read while the finger is still down, then compared with both the marker and the point
    // reported on release.
    const auto p = quorvel::heroes::FingerWorldPoint();
    EXPECT_FLOAT_EQ(marker->transform().position().x, p.x);
    engine::Input::Current().InjectMouse(0, false, {540, 960});
    engine.RunFrames(1);
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "hidden on the release";
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FLOAT_EQ(ends[0].x, p.x);
}

TEST_F(SkillObjectsTest, TheInfoControlOpensTheSkillInfoForTheButtonsSkillAndHero) {
    int shown = 0, skillId = 0, heroId = 0;
    // The callback refers to local variables of this test, so it must not be called after the test
    // ends; TearDown clears the services.
    quorvel::heroes::HeroesServices::Get().showSkillInfo = [&](const SkillModel& s, const CharacterModel& h) {
        ++shown;
        skillId = s.skillID;
        heroId = h.charID;
    };
    auto* button = engine::Templates::Instantiate(quorvel::battle::templates::kSkillButton);
    auto* ui = button->GetComponent<quorvel::heroes::SkillHeroInGameUI>();
    ui->SkillInfoAction();
    EXPECT_EQ(shown, 0) << "no skill set yet";
    ui->SetSkillData(MakeSkill(302, SkillKind::Active, SkillType::Line, SkillTarget::Enemy), MakeHero(3, 10, 1));
    // Goes through the button's own child control instead of calling SkillInfoAction, so the
    // template's wiring is tested too.
    button->FindInChildren("Info")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(skillId, 302);
    EXPECT_EQ(heroId, 3);
}

}  // namespace
