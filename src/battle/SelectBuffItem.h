#pragma once
// One choice slot of the zone-run buff choice: the kind's icon, name and
// description, and a toggle that makes its config the chosen one.
#include "battle/ZoneModeBuffAsset.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorvel::battle {

class SelectBuffUI;

class SelectBuffItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> tmpName, tmpDes;
    engine::Ref<engine::ui::Toggle> btnSelect;
    engine::Ref<SelectBuffUI> controller;
    ZoneModeBuffConfig config;

    void SetUI(const ZoneModeBuffConfig& buff);
    // A toggle switched on makes this slot's config the chosen one.
    void SelectBuff(bool on);

    // The description as shown: its text with {0} = buffValue x 100.
    static std::string Describe(const ZoneModeBuffConfig& buff);

protected:
    void Awake() override;
};

}  // namespace quorvel::battle
