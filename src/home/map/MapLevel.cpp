/*
 * Draws one level node from the save list, the stage record and the player's progress, and answers
 * its taps. UpdadeDataWithZone re-aims the node at a zone and runs UpdateData, which settles
 * unlocked_ first because the picture, line, button, stars and blink all follow from it. The level
 * itself is loaded in OnClick, at the first tap, and kept until the next refresh.
 */
#include "home/map/MapLevel.h"

#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/motion/Tweens.h"
#include "home/map/MapLineUI.h"
#include "home/map/MapServices.h"
#include "home/map/MapTemplates.h"
#include "home/map/StageUnlock.h"
#include "shell/Lang.h"
#include "shell/TextFormatter.h"

namespace quorvel::home {

using data::GameDataManager;

// UpdateData returns at once while isUpdateData is set, so the flag has to be cleared here, even
// for the same zone, or the node would keep its old contents.
void MapLevel::UpdadeDataWithZone(int zoneID) {
    isUpdateData = false;
    _zone = zoneID;
    UpdateData();
}

// The tween is killed before the colour is reset, since a running fade would go on changing it.
void MapLevel::StopBlink() {
    if (auto* bg = _imgBG.get()) {
        engine::Tweens::Kill(bg);
        bg->color = engine::Color::White();
    }
    blinking_ = false;
}

void MapLevel::UpdateData() {
    if (isUpdateData) return;
    StopBlink();
    isUpdateData = true;
    auto* dm = GameDataManager::GetInstance();
    _levelSaveInfo = dm->GetListLevelSave().GetLevel(_zone, _level);
    // The cached level belongs to the zone shown before; dropping it makes the next tap load the
    // right one.
    _levelBaseInfo = nullptr;
    _levelUserDBInfo = data::GameStageManager::GetInstance()->GetGameStage(_zone, _level);
    if (auto* t = _txtLevel.get()) t->text = std::to_string(_zone) + "-" + std::to_string(_level);
    const data::PlayerDataModel* player = dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
    // True only when player, save and stage record all exist, which is why numbStar is read below
    // without a null check.
    unlocked_ = player && _levelSaveInfo && _levelUserDBInfo &&
                IsStageUnlocked(_levelUserDBInfo->zoneID, _levelUserDBInfo->stageID, *player);
    if (auto* bg = _imgBG.get()) bg->sprite = unlocked_ ? _spriteMapOn : _spriteMapOff;
    if (auto* line = levelLine.get()) line->SetLineState(unlocked_ && _levelUserDBInfo->numbStar > 0);
    if (auto* icon = _imgIcon.get(); icon && _levelSaveInfo) {
        switch (_levelSaveInfo->levelType) {
            case data::LevelType::bigBoss: icon->sprite = _spriteMapBoss; break;
            case data::LevelType::MiniBoss: icon->sprite = _spriteMapMiniBoss; break;
            case data::LevelType::Normal: icon->sprite = _spriteMapNormal; break;
            default: break;
        }
    }
    if (auto* b = _button.get()) {
        b->interactable = unlocked_;
        // One node is refreshed many times, so the handlers are connected once; otherwise a single
        // tap would fire several times. They read the zone and level at tap time.
        if (!clickBound_) {
            clickBound_ = true;
            engine::Ref<MapLevel> self(this);
            b->onClick.Connect([self] {
                if (auto* node = self.get(); node && node->unlocked_) node->OnClick();
            });
            // A locked node says which stage opens it.
            b->onClickDisabled.Connect([self] {
                if (auto* node = self.get(); node && !node->unlocked_)
                    MapServices::Alert(LockedText(node->_zone, node->_level));
            });
        }
    }
    if (unlocked_) {
        UpdateStars(_levelUserDBInfo->numbStar);
    } else {
        for (auto& star : _imgStars)
            if (auto* s = star.get()) s->gameObject()->SetActive(false);
    }
}

void MapLevel::UpdateStars(int amount) {
    for (size_t i = 0; i < _imgStars.size(); ++i) {
        auto* s = _imgStars[i].get();
        if (!s) continue;
        // With an amount of 2, stars 0 and 1 are lit and star 2 is dim.
        s->sprite = static_cast<int>(i) < amount ? _spriteStarOn : _spriteStarOff;
        s->gameObject()->SetActive(true);
    }
    // The yoyo fade has no end (-1 loops) and runs until StopBlink kills it at the next refresh.
    if (amount == 0 && unlocked_) {
        if (auto* bg = _imgBG.get()) {
            bg->color = engine::Color{255, 0, 0, 255};
            engine::Tweens::Fade(bg, 0.4f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
            blinking_ = true;
        }
    }
}

std::string MapLevel::LockedText(int zone, int level) {
    // The stage before this one: 2-5 names 2-4, while 3-1 steps back a zone and names 2-10.
    const std::string before =
        level > 1 ? std::to_string(zone) + "-" + std::to_string(level - 1) : std::to_string(zone - 1) + "-10";
    return shell::TextFormatter::Format(shell::Lang::GetInstance()->getString("map_stage_locked"), {before});
}

void MapLevel::OnClick() {
    if (!_levelSaveInfo) return;
    // A failed load leaves the pointer null, so the next tap tries again.
    if (!_levelBaseInfo) {
        try {
            _levelBaseInfo = data::MapManager::GetInstance()->GetLevel(_levelSaveInfo);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Level ") + std::to_string(_zone) + "-" + std::to_string(_level) +
                               " did not load: " + e.what());
            return;
        }
    }
    OpenRaidLevelPopup(_levelBaseInfo, _levelSaveInfo, gameObject());
    engine::Preferences::Shared().SetInt("ShowMapTutorial", 0);
}

}  // namespace quorvel::home
