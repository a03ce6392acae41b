/*
 * Reacts to two components being enabled: one schedules a tutorial guide and withdraws it if it is
 * disabled first, the other fills three labels from the language table. The guide is chosen when
 * the timer fires, not when the tab opens, so it reflects the tutorial state at that moment.
 */
#include "home/lineup/UpgradePopupControl.h"

#include "home/HomeServices.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "shell/Lang.h"

namespace quorvel::home {

using namespace engine;

namespace {

std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold, hence the unsigned
    // char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

void UpgradeTabController::OnEnable() {
    Invoke(
        "TutorialGuide",
        [] {
            auto& s = HomeServices::Get();
            // When both statuses are nonzero, only the EquipAlly guide is shown.
            if (s.tutorialStatus(TutorialHook::EquipAlly) != 0)
                s.showTutorialGuide(TutorialHook::EquipAlly);
            else if (s.tutorialStatus(TutorialHook::EquipHero) != 0)
                s.showTutorialGuide(TutorialHook::EquipHero);
        },
        0.5f);
}

void UpgradeTabController::OnDisable() { CancelInvoke("TutorialGuide"); }

void UpgradePopupControl::OnEnable() {
    StartCoroutine(UseMainCamera());
    shell::Lang* lang = shell::Lang::GetInstance();
    if (auto* t = langBack.get()) t->text = lang->getString("back");
    if (auto* t = langHeroes.get()) t->text = Upper(lang->getString("heroes"));
    if (auto* t = langCastle.get()) t->text = Upper(lang->getString("castle"));
}

Routine UpgradePopupControl::UseMainCamera() {
    co_await WaitSeconds(kCameraDelay);
    // The popup's canvas draws in screen space over the battle: no camera to set.
}

}  // namespace quorvel::home
