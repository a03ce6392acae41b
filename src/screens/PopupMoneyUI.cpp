/*
 * Fills the popup's three captions from the language table whenever it is enabled, passing over
 * any label that is not set.
 */
#include "screens/PopupMoneyUI.h"

#include "shell/Lang.h"

namespace quorvel::screens {

void PopupMoneyUI::OnEnable() {
    const Lang* lang = Lang::GetInstance();
    if (auto* t = langGem.get()) t->text = lang->getString("gem");
    if (auto* t = langBonusPack.get()) t->text = lang->getString("bonus_pack");
    if (auto* t = langSpecialPack.get()) t->text = lang->getString("special_pack");
}

}  // namespace quorvel::screens
