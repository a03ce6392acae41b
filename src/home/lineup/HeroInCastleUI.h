#pragma once
// One slot of the castle line-up: the main hero (slot 0) or an ally (slots
// 1 to 4), with its lock, plus icon, name, level, stars and figure.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/CastleDBModel.h"
#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/lineup/HeroFigureUI.h"

namespace quorvel::home {

class CastleSlotUI;

class HeroInCastleUI : public engine::Component {
public:
    int slotID = 0;
    std::shared_ptr<data::CharacterModel> curHero;
    bool _isLock = true;
    std::shared_ptr<data::CastleDBModel> curCastleDBModel;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();

    engine::Ref<engine::ui::Text> lblHeroName, lvlLevel;
    engine::Ref<engine::GameObject> lockObj, heroInfoObj, iconPlus, iconChoose, imgCheckMark;
    std::vector<engine::Ref<engine::GameObject>> heroStar;
    engine::Ref<HeroFigureUI> _heroUI;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<CastleSlotUI> owner;

    void SetHeroData(std::shared_ptr<data::CharacterModel> hero, bool isLock, std::shared_ptr<data::CastleDBModel> row);
    // 0 without a hero or with one that is not equipped.
    int64_t GetHeroCp();
    // Puts the hero into this slot (the old one steps out).
    void SelectHero(const std::shared_ptr<data::CharacterModel>& hero);
    // Empties the slot when it holds that hero.
    void UnEquipHero(const data::CharacterModel* hero);
    // Shows or hides the drop marker.
    void ShowChoose(bool show);
    // Whether a canvas point lies on the drop marker.
    bool ContainsDrop(engine::Vector2 screenPoint) const;
    const std::shared_ptr<data::CharacterModel>& GetCurentHero() const { return curHero; }
    bool isAllySlot() const { return slotID > 0; }

protected:
    void Update() override;

private:
    int shownLevel_ = -1;
};

}  // namespace quorvel::home
