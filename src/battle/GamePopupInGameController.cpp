/*
 * Opens and closes the battle's popups above a dark filter. A popup is created from its template
 * the first time it is needed, kept in its own field and reused after that. The showing methods
 * share curPopup, which is what ClosePopup hides, so it always refers to the last popup that
 * registered itself there. Win and boss endings also set the battle's status and save its
 * statistics before the popup appears.
 */
#include "battle/GamePopupInGameController.h"

#include <exception>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/GameStats.h"
#include "battle/IBossPopups.h"
#include "battle/PopupLoseController.h"
#include "battle/PopupSelectBuff.h"
#include "battle/PopupWinController.h"
#include "battle/ZoneBuffInfoUI.h"
#include "battle/ZoneModeController.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"

namespace quorvel::battle {

// Publishing here is what makes GetInstance find this host; OnDestroy takes back the same pointer
// so that none is left dangling after the scene.
void GamePopupInGameController::Awake() { engine::SceneInstance<GamePopupInGameController>::Publish(this, *this); }

void GamePopupInGameController::OnDestroy() { engine::SceneInstance<GamePopupInGameController>::Withdraw(this); }

// The field is passed by reference, so a new popup is remembered for the next call. When the
// template yields nothing the field stays null and the next call tries again. The popup is not
// activated here; callers do that.
engine::GameObject* GamePopupInGameController::Open(engine::GameObject*& field, const std::string& templateName) {
    if (!field) {
        field = engine::Templates::Instantiate(templateName, gameObject());
        if (!field) return nullptr;
        field->transform().localScale = {1, 1, 1};
        field->transform().localPosition = {0, 0, 0};
    }
    // Callers move the filter to the end before calling Open, so this step leaves the popup
    // directly above the filter and both above older popups.
    field->SetAsLastSibling();
    return field;
}

// The switch happens at the end of the frame, not at once. Filter and flag are passed as arguments
// and not captured, because arguments are copied into the coroutine while the lambda itself is
// gone after this statement.
void GamePopupInGameController::ShowFilter(bool show) {
    if (!blackFilter) return;
    StartCoroutine([](engine::GameObject* filter, bool on) -> engine::Routine {
        co_await engine::EndOfFrame();
        filter->SetActive(on);
    }(blackFilter, show));
}

// Status and statistics are settled before the popup is opened, so they hold even if no popup can
// be created. Tutorial results are not saved; with no play controller at all they are.
void GamePopupInGameController::ShowPopupWin() {
    auto* play = GamePlayController::GetInstance();
    if (play) play->gameStatus = GameStatus::Win;
    if (auto* castle = CastleIngameController::GetInstance()) castle->ResetWarningImage();
    if (!(play && play->isTutorial)) GameStats::GetInstance()->SaveIngameStats();
    if (blackFilter) blackFilter->SetAsLastSibling();
    engine::GameObject* popup = Open(popupWin, popupWinPrefabs.empty() ? templates::kPopupWin : popupWinPrefabs);
    if (!popup) return;
    curPopup = popup;
    ShowFilter(true);
    popup->SetActive(true);
    // An exception while filling in the results is logged and goes no further. The popup is
    // already active by then, so it stays on screen.
    try {
        if (auto* win = popup->GetComponent<PopupWinController>()) win->ShowPopupWin();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error On win==>") + e.what());
    }
}

// The shared ending for boss battles. It returns the active popup so that the caller can start the
// interface it expects. Win is set whatever the result, as the PVP ending passes through here too.
engine::GameObject* GamePopupInGameController::OpenEndPopup(engine::GameObject*& field,
                                                            const std::string& templateName) {
    auto* play = GamePlayController::GetInstance();
    if (play) play->gameStatus = GameStatus::Win;
    if (auto* castle = CastleIngameController::GetInstance()) castle->ResetWarningImage();
    if (!(play && play->isTutorial)) GameStats::GetInstance()->SaveIngameStats();
    if (blackFilter) blackFilter->SetAsLastSibling();
    engine::GameObject* popup = Open(field, templateName);
    if (!popup) {
        engine::Log::Error("The battle has no popup template '" + templateName + "'");
        return nullptr;
    }
    curPopup = popup;
    ShowFilter(true);
    popup->SetActive(true);
    return popup;
}

// Uses the same popupWin field as ShowPopupWin, so whichever runs first decides which object both
// get.
void GamePopupInGameController::ShowPopupWinBoss() {
    engine::GameObject* popup =
        OpenEndPopup(popupWin, popupWinPrefabs.empty() ? templates::kPopupWin : popupWinPrefabs);
    if (!popup) return;
    if (auto* win = popup->GetComponent<IPopupWinBoss>()) win->ShowPopupWin();
}

// There is no default template name here, so popupPVPResultPrefab has to be set before this is
// called.
void GamePopupInGameController::ShowPopupBossPVPResult() {
    engine::GameObject* popup = OpenEndPopup(popupPVPResult, popupPVPResultPrefab);
    if (!popup) return;
    if (auto* result = popup->GetComponent<IBossPvpResult>()) result->ShowBossEventEnd();
}

// Leaves gameStatus as the caller set it, unlike the win endings, and saves the statistics in the
// tutorial as well.
void GamePopupInGameController::ShowPopupLose() {
    GameStats::GetInstance()->SaveIngameStats();
    if (blackFilter) blackFilter->SetAsLastSibling();
    engine::GameObject* popup = Open(popupLose, popupLosePrefabs.empty() ? templates::kPopupLose : popupLosePrefabs);
    if (!popup) return;
    curPopup = popup;
    ShowFilter(true);
    popup->SetActive(true);
    // The campaign controller is tried first and the boss interface only if it is absent, so at
    // most one of them runs.
    if (auto* lose = popup->GetComponent<PopupLoseController>())
        lose->ShowPopupLose();
    else if (auto* bossLose = popup->GetComponent<IPopupLoseBoss>())
        bossLose->ShowPopupLose();
}

void GamePopupInGameController::ShowPopupPause() {
    if (!popupPause) return;
    try {
        curPopup = popupPause;
        if (blackFilter) blackFilter->SetAsLastSibling();
        popupPause->SetAsLastSibling();
        ShowFilter(true);
        popupPause->SetActive(true);
        if (auto* buffs = popupPause->GetComponentInChildren<ZoneBuffInfoUI>(true)) {
            // The buff list has content only in zone mode; hiding it otherwise keeps an earlier
            // list from showing.
            if (ZoneModeController::GetInstance()->isInZoneMode)
                buffs->ShowBuff();
            else
                buffs->HideBuff();
        }
        // Stops scaled time even when the caller does not pause the battle itself. The pause
        // button calls PauseGame after this.
        if (auto* play = GamePlayController::GetInstance()) play->SetTimeScale(0);
        shell::SoundManager::GetInstance()->PauseSound();
        data::PlayerManager::GetInstance()->SaveGameStats();
    } catch (...) {}
}

// Hides the popup but keeps it for reuse, and does not touch the time scale, so resuming is up to
// the caller. Calling it twice does no harm.
void GamePopupInGameController::ClosePopup() {
    if (curPopup) curPopup->SetActive(false);
    ShowFilter(false);
}

// Does not set curPopup or show the filter, so ClosePopup will not hide this one; the caller does
// it through the returned pointer.
engine::GameObject* GamePopupInGameController::ShowPopupUnlockHero() {
    engine::GameObject* popup =
        Open(popupUnlockSupport,
             popupUnlockSupportPrefabs.empty() ? templates::kPopupUnlockSupport : popupUnlockSupportPrefabs);
    if (popup) popup->SetActive(true);
    return popup;
}

// Shown without the filter, but recorded in curPopup so that ClosePopup works on it. The popup is
// activated before its animation and choices start.
void GamePopupInGameController::ShowPopupEffect() {
    engine::GameObject* popup =
        Open(popupSelectBuff, popupSelectBuffPrefab.empty() ? templates::kPopupSelectBuff : popupSelectBuffPrefab);
    if (!popup) return;
    curPopup = popup;
    popup->SetActive(true);
    if (auto* animator = popup->GetComponent<shell::PopupController>()) animator->ShowPopup();
    if (auto* choice = popup->GetComponent<PopupSelectBuff>()) choice->ShowEffect();
}

// Sets the scale to 0, which halts scaled time; another call has to start it again.
void GamePopupInGameController::ResetTimeScale() {
    if (auto* play = GamePlayController::GetInstance()) play->SetTimeScale(0);
}

}  // namespace quorvel::battle
