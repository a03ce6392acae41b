/*
 * Shows a buff total as a whole percentage; rounding keeps a product just under 20 from showing as
 * 19.
 */
#include "battle/StatItemUI.h"

#include <cmath>

#include "shell/TextFormatter.h"

namespace quorvel::battle {

std::string StatItemUI::Percent(float buffValue) {
    return shell::TextFormatter::Format("+{0}%", {std::to_string(std::lround(buffValue * 100.0f))});
}

void StatItemUI::SetUI(float buffValue) {
    if (auto* t = tmpValue.get()) t->text = Percent(buffValue);
}

}  // namespace quorvel::battle
