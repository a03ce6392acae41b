#pragma once
// The result panel of a boss PvP fight: both damage totals and fight times,
// the opponent's state and the result with its gems. It opens when this
// side's fight ends and follows the opponent until it ends too; the gems are
// paid once, when the result is final.
#include "battle/IBossPopups.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossPVPEventEndUI : public engine::Component, public battle::IBossPvpResult {
public:
    engine::ui::Text* lblTotalDMG = nullptr;
    engine::ui::Text* lblOpponentTotalDMG = nullptr;
    engine::ui::Text* lblOpponentStatus = nullptr;
    engine::ui::Text* lblOpponentFightTime = nullptr;
    engine::ui::Text* lblResult = nullptr;
    engine::ui::Text* lblFightTime = nullptr;
    engine::ui::Text* lblGemReward = nullptr;
    engine::GameObject* objGemReward = nullptr;
    bool hasReward = false;

    void ShowBossEventEnd() override;
    void UpdateOpponentInfo();
    void UpdateResult();
    void CloseAction();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SignalToken token_ = 0;
    bool shown_ = false;
};

}  // namespace quorvel::bossmodes
