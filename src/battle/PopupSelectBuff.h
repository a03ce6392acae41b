#pragma once
// The stand-alone buff choice of the battle scene, opened through the popup
// host: random buff kinds in its cards, and a tap on one adds that buff to
// the zone run and closes the popup.
#include <vector>

#include "battle/ZoneModeBuffAsset.h"
#include "engine/Component.h"

namespace quorvel::shell {
class PopupController;
}  // namespace quorvel::shell

namespace quorvel::battle {

class SelectBuffItem;

class PopupSelectBuff : public engine::Component {
public:
    // The kinds offered; empty: the shared asset.
    const ZoneModeBuffAsset* buffAsset = nullptr;
    shell::PopupController* popupController = nullptr;
    std::vector<SelectBuffItem*> buffItemList;

    // Deals random kinds into the cards, nothing chosen yet.
    void ShowEffect();
    // Closes the popup and adds a buff made from `config`.
    void OnSelectBuff(const ZoneModeBuffConfig& config);

private:
    const ZoneModeBuffAsset& Asset() const { return buffAsset ? *buffAsset : *ZoneModeBuffAsset::GetInstance(); }
};

// Registers the popup's template under templates::kPopupSelectBuff.
void RegisterPopupSelectBuff();

}  // namespace quorvel::battle
