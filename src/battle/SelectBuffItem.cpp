/*
 * Shows one buff kind on a card and passes it on when chosen. SetUI keeps a copy of the config,
 * which SelectBuff later hands to the controller, so it must run before a choice.
 */
#include "battle/SelectBuffItem.h"

#include <cmath>

#include "battle/SelectBuffUI.h"
#include "shell/Lang.h"
#include "shell/TextFormatter.h"

namespace quorvel::battle {

std::string SelectBuffItem::Describe(const ZoneModeBuffConfig& buff) {
    const std::string text = shell::Lang::GetInstance()->getString(buff.description);
    // Rounded, not cut, so float error can't lose a percent: 0.25 is shown as 25.
    const long percent = std::lround(buff.buffValue * 100.0f);
    return shell::TextFormatter::Format(text, {std::to_string(percent)});
}

void SelectBuffItem::Awake() {
    if (auto* toggle = btnSelect.get()) {
        engine::Ref<SelectBuffItem> self(this);
        toggle->onValueChanged.Connect([self](bool on) {
            if (auto* item = self.get()) item->SelectBuff(on);
        });
    }
}

void SelectBuffItem::SetUI(const ZoneModeBuffConfig& buff) {
    config = buff;
    if (auto* img = icon.get()) img->sprite = buff.icon;
    if (auto* t = tmpName.get()) t->text = shell::Lang::GetInstance()->getString(buff.buffName);
    if (auto* t = tmpDes.get()) t->text = Describe(buff);
}

// A toggle also fires when switched off; ignoring that keeps a deselected card from being chosen.
void SelectBuffItem::SelectBuff(bool on) {
    if (!on) return;
    if (auto* c = controller.get()) c->OnSelectBuff(config);
}

}  // namespace quorvel::battle
