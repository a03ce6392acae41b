/*
 * Fills one buff entry with its icon and a count such as x3, falling back to the shared buff asset
 * when buffAsset is unset.
 */
#include "battle/BuffItemUI.h"

#include "shell/TextFormatter.h"

namespace quorvel::battle {

void BuffItemUI::SetUI(const ZoneModeBuff& buff) {
    const ZoneModeBuffAsset& asset = buffAsset ? *buffAsset : *ZoneModeBuffAsset::GetInstance();
    if (auto* img = imgIcon.get()) {
        if (const ZoneModeBuffConfig* config = asset.GetBuff(buff.buffType)) img->sprite = config->icon;
    }
    if (auto* t = tmpNumber.get()) t->text = shell::TextFormatter::Format("x{0}", {std::to_string(buff.buffCount)});
}

}  // namespace quorvel::battle
