/*
 * Fills the pause popup's captions on each enable, then asks ScreensServices whether a zone run is
 * on and sets the buff panel to match.
 */
#include "screens/PopupPauseUI.h"

#include "screens/ScreensServices.h"
#include "shell/Lang.h"

namespace quorvel::screens {

void PopupPauseUI::OnEnable() {
    const shell::Lang* lang = shell::Lang::GetInstance();
    if (auto* t = langHome.get()) t->text = lang->getString("home");
    if (auto* t = langContinue.get()) t->text = lang->getString("continue");
    if (auto* t = langReplay.get()) t->text = lang->getString("replay");
    if (auto* t = langTitle.get()) t->text = lang->getString("pause");
    engine::GameObject* panel = zoneBuffInfoUI.get();
    if (!panel) return;
    auto& services = ScreensServices::Get();
    const bool zoneRun = services.isInZoneMode();
    // Set both ways, so a panel left on by an earlier zone run is hidden again.
    panel->SetActive(zoneRun);
    if (zoneRun) services.showZoneBuffs(panel);
}

}  // namespace quorvel::screens
