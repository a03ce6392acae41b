#pragma once
// One small hero icon of the heroes tab: portrait, name and level; the level
// follows the hero every tenth frame.
#include <memory>

#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class SmallHeroUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblLevel;
    engine::Ref<engine::ui::Image> imgHero;
    engine::Ref<engine::GameObject> lockObj;
    std::shared_ptr<data::CharacterModel> curHero;
    int curLevel = 0;
    int temd = 0;

    void SetHeroData(std::shared_ptr<data::CharacterModel> hero, bool owned = true);

protected:
    void Update() override;
};

}  // namespace quorvel::home
