#pragma once
// The detail view of the ally-unlock popup that a first clear opens: the
// ally's portrait, name and what it does, under a "new ally" title.
#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {

class AllyUnlockDetailUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgPortrait;
    engine::Ref<engine::ui::Text> lblName, lblDescription, lblInitial;

    // Shows an ally; `evolutionLevel` 0 means the definition's own.
    void SetHeroData(const data::CharacterModel& ally, int evolutionLevel);
    void Close();

    int charID() const { return charID_; }

private:
    int charID_ = 0;
};

}  // namespace quorvel::battle
