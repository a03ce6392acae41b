#pragma once
// The list of owned heroes beside the line-up (the main heroes, or with
// `allies` the owned allies), one reusable cell per hero; the selected cell
// is the hero the line-up's buttons place.
#include <functional>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "home/lineup/HeroCellTabCastleUI.h"

namespace quorvel::home {

class ListMainHeroTabCastleUI : public engine::Component {
public:
    bool allies = false;
    engine::Ref<engine::GameObject> listHero;
    // Makes a cell under the container.
    std::function<HeroCellTabCastleUI*(engine::GameObject* container)> cellTemplate;
    std::vector<std::shared_ptr<data::CharacterModel>> listMainHero;
    std::vector<engine::Ref<HeroCellTabCastleUI>> listMainHeroCell;
    engine::Ref<HeroCellTabCastleUI> currentCell;
    engine::Signal<> onSelectionChanged;

    void ReloadListHero();
    void LoadListMainHero();
    void SelectHero(HeroCellTabCastleUI* cell);
    std::shared_ptr<data::CharacterModel> SelectedHero() const;

protected:
    void OnEnable() override { ReloadListHero(); }
};

}  // namespace quorvel::home
