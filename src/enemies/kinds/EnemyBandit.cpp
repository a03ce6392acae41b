/*
 * Ties the bandit's hidden flag, tint and shadow together so that they change as one. A pool reset
 * hides it; coming near the castle or taking a hit reveals it, and here only the next reset hides
 * it again.
 */
#include "enemies/kinds/EnemyBandit.h"

#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"

namespace quorvel::enemies {

void EnemyBandit::MakeInvisable() {
    _isInvisable = true;
    SetTintColor(Colors().EnemyInvisableColor);
    if (_shadow) _shadow->SetActive(false);
}

void EnemyBandit::MakeVisable() {
    _isInvisable = false;
    SetTintColor(Colors().EnemyVisableColor);
    if (_shadow) _shadow->SetActive(true);
}

void EnemyBandit::ResetFromPool() {
    Enemy::ResetFromPool();
    MakeInvisable();
}

void EnemyBandit::Update() {
    Enemy::Update();
    // The flag test makes the reveal run once per hiding. With the mover off, distance alone does
    // not reveal it.
    if (_isInvisable && _moveObj && _moveObj->enabled() && DistanceToCastle(transform()) <= _distanceToVisable)
        MakeVisable();
}

void EnemyBandit::AttachByHero(data::HeroDataModel& h, bool isSkill) {
    Enemy::AttachByHero(h, isSkill);
    MakeVisable();
}

void EnemyBandit::AttachByHero(data::HeroDataModel& h, engine::Vector2 direction, bool isSkill, bool ignoreFallback) {
    // The base hit runs while the bandit still counts as hidden; the reveal follows whatever the
    // hit did.
    Enemy::AttachByHero(h, direction, isSkill, ignoreFallback);
    MakeVisable();
}

void EnemyBandit::TakeDamage(int dmgType, float damage, engine::Vector2 direction,
                             const data::CharacterPassive& characterPassive, const std::string& fromStr) {
    Enemy::TakeDamage(dmgType, damage, direction, characterPassive, fromStr);
    MakeVisable();
}

}  // namespace quorvel::enemies
