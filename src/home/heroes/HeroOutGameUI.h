#pragma once
// A hero's figure outside battle: its skeleton playing the idle clip, with
// the worn weapon's picture drawn into its hand (the crimson knight never
// shows a weapon picture). Taking the weapon off puts the figure's own art
// back, with no default weapon picture. The figure is redrawn only when another hero is set; a new weapon is
// drawn on the next frame, or at once when forced.
#include <memory>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace quorvel::home {

class HeroFigureUI;

class HeroOutGameUI : public engine::Component {
public:
    // Figure scale by hero id: main heroes 240, 250, 200 (others 240); allies
    // by the game's ally scale table. A figure fills its box at the first
    // main hero's scale.
    static float ScaleOf(int charID, bool ally);

    engine::Ref<HeroFigureUI> _figure;
    std::shared_ptr<data::CharacterModel> curHero;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();
    std::shared_ptr<data::ItemModel> _weaponItem;
    bool _needUpdateWeapon = true;
    bool _isInited = false;

    void setHeroData(std::shared_ptr<data::CharacterModel> hero);
    void UpdateAnimationWithItem(std::shared_ptr<data::ItemModel> item, bool forceUpdateUI);
    void UpdateWeapon();
    void UpdateToDefaultWeapon();
    void UpdateReferences();

protected:
    void Awake() override { UpdateReferences(); }
    void Start() override { _isInited = true; }
    void Update() override;

private:
    bool shownAlly_ = false;
};

}  // namespace quorvel::home
