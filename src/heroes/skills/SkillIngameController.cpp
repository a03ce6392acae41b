/*
 * An aim runs in three stages: a Used call sets isUsedSkill and one of the three mode flags,
 * Update follows the finger while it is held, and Release ends the aim, emits the event or starts
 * the strikes, and returns the time scale to 1. The line aim sends an offset from LineOrigin while
 * the area aim sends a world point, so listeners must not mix the two. The automatic casts bypass
 * the aim state and emit straight away.
 */
#include "heroes/skills/SkillIngameController.h"

#include <cmath>
#include <numbers>

#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "heroes/HeroBattle.h"
#include "heroes/skills/AoeSkillControll.h"

namespace quorvel::heroes {

engine::Vector3 SkillIngameController::LineOrigin() const {
    return lineSkill ? lineSkill->transform().position() : transform().position();
}

void SkillIngameController::RestoreTimeScale() {
    if (auto* gp = battle::GamePlayController::GetInstance())
        gp->SetTimeScale(1);
    else
        engine::Time::SetTimeScale(1);
}

void SkillIngameController::UsedLineSkill() {
    isUsedSkill = true;
    // Makes Update wait for a held frame of the new aim before it accepts a release; a value left
    // over from the last aim would let the opening tap cast.
    sawHold_ = false;
    if (lineSkill) lineSkill->SetActive(true);
    if (skillAoeAllScene) skillAoeAllScene->SetActive(false);
    isUsedSkillLine = true;
    isUsedSkillAoe = isUsedSkillAoeAllScene = false;
}

void SkillIngameController::BuildAreaBlock(const std::shared_ptr<CharacterModel>& hero) {
    // A new block replaces the old one instead of refilling it, so a holder of the earlier shared
    // pointer keeps its numbers. With fewer than three skills the block keeps its defaults.
    _skillDataModel = std::make_shared<HeroDataModel>();
    if (hero && hero->skillList.size() > 2) _skillDataModel->GetDataFromSkill(*hero->skillList[2], hero);
}

void SkillIngameController::UsedSkillAoe(const std::shared_ptr<CharacterModel>& hero, SkillHeroInGameUI* skillIngame) {
    isUsedSkill = true;
    sawHold_ = false;
    if (aoeSkill) {
        aoeSkill->SetActive(true);
        aoeSkill->transform().localPosition = {0, 0, 0};
    }
    if (lineSkill) lineSkill->SetActive(false);
    if (skillAoeAllScene) skillAoeAllScene->SetActive(false);
    isUsedSkillAoe = true;
    isUsedSkillLine = isUsedSkillAoeAllScene = false;
    BuildAreaBlock(hero);
    if (aoeSkillControll) aoeSkillControll->SetAoeSkillData(_skillDataModel, skillIngame);
}

void SkillIngameController::UsedSkillAoeAllScene() {
    isUsedSkill = true;
    sawHold_ = false;
    if (lineSkill) lineSkill->SetActive(false);
    if (skillAoeAllScene) skillAoeAllScene->SetActive(true);
    if (aoeSkill) aoeSkill->transform().localPosition = {0, 0, -5};
    isUsedSkillAoeAllScene = true;
    isUsedSkillLine = isUsedSkillAoe = false;
}

void SkillIngameController::Update() {
    if (!isUsedSkill) return;
    auto p = FingerWorldPoint();
    if (FingerHeld()) {
        sawHold_ = true;
        if (isUsedSkillLine && lineSkill) {
            auto o = LineOrigin();
            // atan2 takes x first, so the angle is measured from straight up, and the minus makes
            // it counter-clockwise: an offset of (0, 1) gives 0 degrees, (1, 1) gives -45 and (-1,
            // 0) gives 90.
            lineSkill->transform().SetRotation(-std::atan2(p.x - o.x, p.y - o.y) * 180.0f / std::numbers::pi_v<float>);
        } else if (isUsedSkillAoe && aoeSkill) {
            aoeSkill->transform().SetPosition({p.x, p.y, aoeSkill->transform().position().z});
        }
        return;
    }
    // The release of the press that started the aim does not cast.
    if (sawHold_ && FingerReleased()) Release(p);
}

void SkillIngameController::Release(engine::Vector3 p) {
    isUsedSkill = false;
    if (lineSkill) lineSkill->SetActive(false);
    if (skillAoeAllScene) skillAoeAllScene->SetActive(false);
    if (isUsedSkillLine) {
        auto o = LineOrigin();
        // A release below the origin cancels: with the origin at y = -3 and the finger at y = -4
        // the difference is -1, so no event goes out. A finger level with the origin still casts.
        if (p.y - o.y < 0) {
            RestoreTimeScale();
            return;
        }
        UsedSkill1.Emit(engine::Vector2{p.x - o.x, p.y - o.y});
    } else if (isUsedSkillAoe) {
        UsedSkill3.Emit(engine::Vector2{p.x, p.y});
        if (aoeSkillControll) aoeSkillControll->ShowAoeSkillData();
    } else if (isUsedSkillAoeAllScene) {
        StartCoroutine(SkillAoeAllSceneAction());
    }
    RestoreTimeScale();
    isUsedSkillLine = isUsedSkillAoe = isUsedSkillAoeAllScene = false;
}

engine::Routine SkillIngameController::SkillAoeAllSceneAction() {
    // Ten strikes 0.2 s apart take about 2 s, each at a randomly picked child of aoeAllPos, so one
    // point can be hit more than once. Without points the waits still run but nothing is damaged.
    for (int strike = 0; strike < 10; ++strike) {
        co_await engine::WaitSeconds(0.2f);
        if (!aoeAllPos || aoeAllPos->childCount() == 0) continue;
        int k = engine::Random::SharedRange(0, aoeAllPos->childCount());
        auto at = aoeAllPos->GetChild(k)->transform().position();
        if (!skillAoe1.empty() && engine::Templates::Exists(skillAoe1))
            if (auto* fx = engine::Templates::Instantiate(skillAoe1, {at.x, at.y, 0})) engine::Destroy(fx, 2);
        for (auto* e : EnemiesInCircle({at.x, at.y}, 1)) e->OnHitDamage(200, 0.2f, 2);
    }
    co_await engine::NextFrame();
}

bool SkillIngameController::AutoUsedSkill1(engine::GameObject* enemy) {
    if (!enemy) return false;
    auto d = enemy->transform().position() - LineOrigin();
    if (d.y < 0) return false;
    UsedSkill1.Emit(engine::Vector2{d.x, d.y});
    return true;
}

// Sends the enemy's world position, not an offset from the line, and accepts an enemy below the
// origin.
void SkillIngameController::AutoUsedSkill1Hero3(engine::GameObject* enemy) {
    if (!enemy) return;
    auto p = enemy->transform().position();
    UsedSkill1.Emit(engine::Vector2{p.x, p.y});
}

void SkillIngameController::AutoUsedSkill2(engine::GameObject*) { UsedSkill2.Emit(); }

void SkillIngameController::AutoUsedSkill3(engine::GameObject* enemy, const std::shared_ptr<CharacterModel>& hero,
                                           SkillHeroInGameUI* skillIngame) {
    // The event goes out whatever the hero or enemy; only charID 1 with a target goes on to place
    // the area.
    UsedSkill3.Emit(engine::Vector2{0, 0});
    if (!hero || hero->charID != 1 || !enemy) return;
    BuildAreaBlock(hero);
    auto p = enemy->transform().position();
    if (aoeSkill) {
        aoeSkill->SetActive(true);
        aoeSkill->transform().SetPosition({p.x, p.y, -5});
    }
    if (!aoeSkillControll) return;
    aoeSkillControll->SetAoeSkillData(_skillDataModel, skillIngame);
    // The weak handle covers the half second before the call: if the area is destroyed meanwhile,
    // the step is skipped.
    engine::Ref<AoeSkillControll> area(aoeSkillControll);
    Invoke(
        [area] {
            if (auto* a = area.get()) a->ShowAoeSkillData();
        },
        0.5f);
}

}  // namespace quorvel::heroes
