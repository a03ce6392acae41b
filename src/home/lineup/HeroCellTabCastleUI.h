#pragma once
// A hero cell of the lists beside the line-up: a main hero or an ally with
// its figure, name, level, stars, combat power, worn mark and "new" badge.
// Tapping selects it; dragging it onto the castle places it.
#include <functional>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "home/lineup/HeroFigureUI.h"

namespace quorvel::home {

class HeroCellTabCastleUI : public engine::Component {
public:
    std::shared_ptr<data::CharacterModel> curHero;
    int curHeroLevel = -1;
    bool ally = false;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();
    engine::Ref<engine::ui::Text> lblName, lblLevel, _txtCP;
    engine::Ref<HeroFigureUI> imgHero;
    engine::Ref<engine::GameObject> checkMarkObj, selectHero, imgNews;
    std::vector<engine::Ref<engine::GameObject>> heroStar;
    // The list that owns the cell, told of a tap.
    std::function<void(HeroCellTabCastleUI*)> onSelect;

    void SetMainHeroData(std::shared_ptr<data::CharacterModel> hero);
    void SetHeroData(std::shared_ptr<data::CharacterModel> hero);
    // The cell's button.
    void SelectHero();
    void SelectHero(bool select);
    const std::shared_ptr<data::CharacterModel>& GetCurrentHero() const { return curHero; }

protected:
    void Update() override;

private:
    void Fill(std::shared_ptr<data::CharacterModel> hero, bool isAlly);
    void ShowCp();
};

}  // namespace quorvel::home
