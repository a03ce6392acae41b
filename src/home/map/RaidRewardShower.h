#pragma once
// The flying copy of a raid reward: it pops up at the centre of the screen,
// shrinks and flies to its cell, whose content then shows.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class RaidRewardCell;

class RaidRewardShower : public engine::Component {
public:
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::GameObject> _particle;
    engine::Ref<engine::ui::Image> _imgBg, _imgItemIcon;
    engine::Ref<engine::ui::Text> _txtAmount;
    engine::Ref<RaidRewardCell> _targetTrans;
    float _scaleNormalUpValue = 1, _scaleUpValue = 3;
    float _scaleUpDuration = 0.2f, _scaleDownDuration = 0.2f;

    void ShowReward(RaidRewardCell* cell);
    bool IsBusy() const { return _isBusy; }

protected:
    void Awake() override;

private:
    void Show(bool force);
    void Land();

    engine::Vector3 _centerPosistion{};
    bool _centerTaken = false;
    bool _isBusy = false;
};

}  // namespace quorvel::home
