#pragma once
// The giant guardian's chain lightning: a bolt that strikes up to `noOfEnemy`
// enemies one after another, half a second apart, each jump to the nearest
// enemy not yet struck, losing 10 % of the damage per jump.
#include <memory>
#include <vector>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class LineRenderer;
}  // namespace engine
namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class GiantGuardianLighting : public engine::Component {
public:
    engine::GameObject* startAnchor = nullptr;
    engine::GameObject* endAnchor = nullptr;
    float _changeTargetDuration = 0.5f;
    float _reduceDmgAfterTurn = 10;
    std::string _hitImpactFX;

    void Init(engine::Vector3 startPosition, std::shared_ptr<HeroDataModel> heroData, enemies::Enemy* enemy,
              int noOfEnemy, float damageBasePercent);
    const std::vector<enemies::Enemy*>& hitEnemies() const { return _hitEnemy; }

protected:
    void OnEnable() override;

private:
    engine::Routine Chain(engine::Vector3 startPosition, std::shared_ptr<HeroDataModel> heroData, int noOfEnemy,
                          float damageBasePercent);
    void Strike(enemies::Enemy* enemy, HeroDataModel& block, float percent);
    void ReturnBolt();
    void ReturnImpact();

    engine::Ref<enemies::Enemy> _currentTarget;
    std::vector<enemies::Enemy*> _hitEnemy;
    engine::Ref<engine::GameObject> impact_;
};

}  // namespace quorvel::heroes
