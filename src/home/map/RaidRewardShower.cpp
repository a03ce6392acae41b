/*
 * Plays the flight of a reward's copy into its cell. ShowReward takes the cell's background, icon
 * and amount and calls Show, which grows the copy at its resting place. Land then shrinks it while
 * it moves to the cell, and on arrival the cell's content is shown and IsBusy turns false.
 */
#include "home/map/RaidRewardShower.h"

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "home/map/RaidRewardCell.h"

namespace quorvel::home {

using engine::Tweens;

void RaidRewardShower::Awake() {
    if (auto* c = _container.get()) c->SetActive(false);
    if (auto* p = _particle.get()) p->SetActive(false);
}

void RaidRewardShower::ShowReward(RaidRewardCell* cell) {
    if (!cell) return;
    if (auto* img = _imgBg.get()) img->sprite = cell->GetCurrentBG();
    if (auto* img = _imgItemIcon.get()) img->sprite = cell->GetCurrentIcon();
    if (auto* t = _txtAmount.get()) t->text = cell->GetCurrentAmountText();
    _targetTrans = engine::Ref<RaidRewardCell>(cell);
    Show(false);
}

void RaidRewardShower::Show(bool force) {
    if (_isBusy && !force) return;
    _isBusy = true;
    engine::GameObject* self = gameObject();
    // Its resting place, taken once the layout has placed it.
    if (!_centerTaken) {
        _centerPosistion = self->transform().position();
        _centerTaken = true;
    }
    // Tweens left on this object would go on writing its scale and position, so they are stopped
    // before both are reset.
    Tweens::Kill(self);
    self->transform().SetPosition({_centerPosistion.x, _centerPosistion.y, 0});
    self->transform().localScale = {_scaleNormalUpValue, _scaleNormalUpValue, 1};
    if (auto* c = _container.get()) c->SetActive(true);
    if (auto* p = _particle.get()) p->SetActive(true);
    // The callbacks hold a Ref and test it, since the component may be gone before the tween ends.
    engine::Ref<RaidRewardShower> ref(this);
    Tweens::Scale(self, _scaleUpValue, _scaleUpDuration)
        ->SetEase(engine::Ease::OutQuart)
        ->SetUnscaled()
        ->OnComplete([ref] {
            if (auto* s = ref.get()) s->Land();
        });
}

void RaidRewardShower::Land() {
    engine::GameObject* self = gameObject();
    RaidRewardCell* cell = _targetTrans.get();
    Tweens::Scale(self, _scaleNormalUpValue, _scaleDownDuration)->SetUnscaled();
    // With the cell gone, the copy shrinks at the centre instead. With the default durations the
    // whole flight takes 0.2 + 0.2 = 0.4 s.
    const engine::Vector3 target = cell ? cell->gameObject()->transform().position() : _centerPosistion;
    engine::Ref<RaidRewardShower> ref(this);
    Tweens::Move(self, target, _scaleDownDuration)->SetUnscaled()->OnComplete([ref] {
        auto* s = ref.get();
        if (!s) return;
        if (auto* c = s->_targetTrans.get()) c->ShowAllUI(true);
        s->_isBusy = false;
        if (auto* c = s->_container.get()) c->SetActive(false);
        if (auto* p = s->_particle.get()) p->SetActive(false);
    });
}

}  // namespace quorvel::home
