/*
 * Runs the skill as a coroutine that applies a stat block through the base's timed buff, raises
 * the fury flag and grows the dragon, then undoes flag and size after the skill's duration. Normal
 * shots read the flag to choose their size.
 */
#include "heroes/allies/GreenDragonHeroController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "heroes/projectiles/BulletPlayerNormal.h"

namespace quorvel::heroes {

void GreenDragonHeroController::FireShot(enemies::Enemy* enemy) {
    auto* bullet = ShootAt(AimPointOf(enemy), true);
    if (bullet) {
        float s = isFury ? 2.0f : 1.0f;
        // Size 1 is written too, because a pooled bullet may still carry the doubled size of a
        // fury shot.
        bullet->transform().localScale = {s, s, s};
        if (bullet->_projectileEffect) bullet->_projectileEffect->transform().localScale = {s, s, s};
    }
    PlaySoundShoot();
}

void GreenDragonHeroController::DoSkillEffect(bool) { StartCoroutine(DoSkill()); }

// Linear over time: from 1.5 to 2 in 0.25 s, the scale is 1.75 at 0.125 s. The final assignment
// lands exactly on the target size whatever the frame times were.
engine::Routine GreenDragonHeroController::ScaleTo(float from, float to, float seconds) {
    float t = 0;
    while (t < seconds) {
        float s = from + (to - from) * std::min(1.0f, t / seconds);
        transform().localScale = {s, s, s};
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    transform().localScale = {to, to, to};
}

engine::Routine GreenDragonHeroController::DoSkill() {
    auto skill = Skill();
    if (!skill) co_return;
    auto block = std::make_shared<HeroDataModel>();
    block->GetDataFromSkill(*skill, curHero);
    UsedSkillBulf(block);
    isFury = true;
    StartCoroutine(ScaleTo(1.5f, 2, 0.25f));
    co_await engine::WaitSeconds(skill->duaration);
    StartCoroutine(ScaleTo(transform().localScale.x, 1, 0.25f));
    isFury = false;
}

}  // namespace quorvel::heroes
