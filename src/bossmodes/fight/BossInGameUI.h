#pragma once
// The boss panel of the fight: the boss's name, animated portrait, stars and
// bonus skills. It also draws those skills, and so decides which bonus skills
// the boss uses in this fight; its fight button starts the PvP fight clock.
#include <memory>
#include <vector>

#include "bossmodes/records/BossHunterModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::shell {
class SkeletonFigureUI;
}  // namespace quorvel::shell

namespace quorvel::bossmodes {

class BossHunterAsset;
class BossSkillCellUI;

class BossInGameUI : public engine::Component {
public:
    shell::SkeletonFigureUI* bossSkeleton = nullptr;
    engine::ui::Text* lblName = nullptr;
    std::vector<BossSkillCellUI*> listSkill;
    std::string starOn = "ui/icon_star", starOff = "ui/icon_star";
    engine::GameObject* starsObj = nullptr;
    const BossHunterAsset* bossHunterSkeleton = nullptr;
    std::shared_ptr<BossHunterModel> curBossHunter;

    // The fight button.
    void OnStartFightBoss();
    bool Drawn() const { return drawn_; }

protected:
    void OnEnable() override;

private:
    void Fill();
    bool drawn_ = false;
};

}  // namespace quorvel::bossmodes
