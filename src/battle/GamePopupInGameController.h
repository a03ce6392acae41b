#pragma once
// The popup host of a battle scene: the win, lose and pause popups (and the
// ally-unlock popup of a first clear), each made from its template on first
// use and reused, put in front, shown with a dark filter behind. Opening an
// end-of-battle popup stores the battle's kill statistics; the win popup also
// sets the status Win.
#include <string>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace quorvel::battle {

class GamePopupInGameController : public engine::Component {
public:
    static GamePopupInGameController* GetInstance() { return engine::SceneInstance<GamePopupInGameController>::Get(); }

    engine::GameObject* blackFilter = nullptr;
    engine::GameObject* popupWin = nullptr;
    std::string popupWinPrefabs;
    engine::GameObject* popupLose = nullptr;
    std::string popupLosePrefabs;
    engine::GameObject* popupPause = nullptr;
    engine::GameObject* popupUnlockSupport = nullptr;
    std::string popupUnlockSupportPrefabs;
    engine::GameObject* popupSelectBuff = nullptr;
    std::string popupSelectBuffPrefab;
    // The popup the back key closes.
    engine::GameObject* curPopup = nullptr;

    void ShowPopupWin();
    void ShowPopupLose();
    void ShowPopupPause();
    void ClosePopup();
    engine::GameObject* ShowPopupUnlockHero();
    // The stand-alone buff choice of a zone run (no dark filter); no flow of
    // the game opens it, the scene's controls may.
    void ShowPopupEffect();
    void ResetTimeScale();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The instance in `field`, made from `templateName` when missing, put last.
    engine::GameObject* Open(engine::GameObject*& field, const std::string& templateName);
    void ShowFilter(bool show);
};

}  // namespace quorvel::battle
