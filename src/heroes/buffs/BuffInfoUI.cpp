/*
 * Shows a skill's picture on an icon and sets how opaque it is; without an image both do nothing.
 */
#include "heroes/buffs/BuffInfoUI.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void BuffInfoUI::Init(const SkillModel& skill) {
    // A reused icon may still be half faded from blinking.
    SetOpacity(1);
    if (!_skillIcon) return;
    if (auto icon = SkillIconPath(skill.spritePath); !icon.empty()) _skillIcon->sprite = icon;
}

void BuffInfoUI::SetOpacity(float alpha) {
    if (_skillIcon) _skillIcon->color.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
}

}  // namespace quorvel::heroes
