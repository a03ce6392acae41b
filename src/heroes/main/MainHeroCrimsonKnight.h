#pragma once
// The crimson knight: normal shots carry a bonus that grows with the kills of
// the battle; a large passive projectile; skill 1 a strike area and an upward
// projectile, skill 2 castle support, skill 3 five blasts and a castle heal.
#include "engine/Signal.h"
#include "heroes/DataNames.h"
#include "heroes/main/MainHeroIngameController.h"

namespace quorvel::heroes {

class HeroSkillControll;

class MainHeroCrimsonKnight : public MainHeroIngameController {
public:
    HeroSkillControll* skill1Control = nullptr;
    std::string skill1Prefabs, skill2Prefabs;
    engine::GameObject* skill3Prefabs = nullptr;
    std::string _passiveBulletPrefab;

    void SetMainHero(const std::shared_ptr<CharacterModel>& hero) override;
    void DoPassive() override;
    void UsedSkill1(engine::Vector2 direction) override;
    void UsedSkill2() override;
    void UsedSkill3(engine::Vector2 direction) override;
    int64_t GetDPSHero() override;
    // The bonus after a kill: (bonus + upgrade x level) x min(kills, max stack).
    void OnEnemyKill();

protected:
    void OnDestroy() override;

private:
    engine::Routine WaitForSpawner();
    engine::Routine Blasts();
    engine::SignalToken killToken_ = 0;
    engine::Ref<engine::Component> spawner_;
};

}  // namespace quorvel::heroes
