#pragma once
// The list of every bonus skill a hunter boss can draw, one cell per skill.
#include <functional>
#include <memory>
#include <vector>

#include "data/SkillModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::bossmodes {

class BossSkillCellUI;

class ListBossSkillUI : public engine::Component {
public:
    std::vector<std::shared_ptr<data::SkillModel>> skillList;
    // Makes one cell under `contentList` (the first is the template cell itself).
    std::function<BossSkillCellUI*(int index)> makeCell;
    engine::GameObject* contentList = nullptr;

protected:
    void Start() override;
};

}  // namespace quorvel::bossmodes
