/*
 * Uses one shared hero data block for two kinds of hit, an area hit around the object and a hit on
 * an enemy collider that enters; with no block set, both do nothing.
 */
#include "heroes/projectiles/HeroSkillControll.h"

#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void HeroSkillControll::SetHeroData(std::shared_ptr<HeroDataModel> hero) {
    // A null block is logged but still stored, which turns both hits off.
    if (!hero) engine::Log::Error("_hero == null " + gameObject()->name);
    _heroDataModel = std::move(hero);
}

void HeroSkillControll::AttachEnemy() {
    if (!_heroDataModel) return;
    auto p = transform().position();
    AreaHit({p.x, p.y}, 10, *_heroDataModel);
}

void HeroSkillControll::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!_heroDataModel) return;
    if (auto* e = EnemyOf(other)) e->AttachByHero(*_heroDataModel, true);
}

}  // namespace quorvel::heroes
