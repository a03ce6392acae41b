#pragma once
// A melee skill area of the knight-like heroes: a burst hurts every enemy
// within 10 units, and every enemy that enters its trigger is hit again.
#include <memory>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"
#include "engine/physics/ITriggerHandler.h"

namespace quorvel::heroes {

class HeroSkillControll : public engine::Component, public engine::ITriggerHandler {
public:
    std::shared_ptr<HeroDataModel> _heroDataModel;

    virtual void SetHeroData(std::shared_ptr<HeroDataModel> hero);
    void AttachEnemy();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace quorvel::heroes
