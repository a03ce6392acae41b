/*
 * Drives the zone cards from the scroll view's events. Start connects the four handlers and jumps
 * to the zone played last; while _isScrollMoving is set, Update rescales the cards every frame,
 * and the snap handler ends that and stores the zone. Card order matters: index i stands for zone
 * i + 1.
 */
#include "home/map/MapListUI.h"

#include "data/GameStageManager.h"
#include "home/HomeServices.h"
#include "home/map/MapSelectorCell.h"

namespace quorvel::home {

void MapListUI::Start() {
    auto* scroll = _worldScroll.get();
    if (!scroll) return;
    engine::Ref<MapListUI> self(this);
    scroll->onStartMoving.Connect([self] {
        if (auto* m = self.get()) m->OnScollStartMovement();
    });
    scroll->onItemChanged.Connect([self](int i) {
        if (auto* m = self.get()) m->OnScollItemChange(i);
    });
    scroll->onItemFoundToSnap.Connect([self](int i) {
        if (auto* m = self.get()) m->OnScollItemFoundToSnap(i);
    });
    scroll->onSnapped.Connect([self](int i) {
        if (auto* m = self.get()) m->OnScollSnappedToItem(i);
    });
    const int zone = data::GameStageManager::GetInstance()->curZonePlay;
    // Zone 3 jumps to index 2; 0 and 1 both give the first card.
    scroll->JumpToIndex(zone < 2 ? 0 : zone - 1, 0.1f);
    // Set by hand so that scaling runs from the first frame, until a snap clears it.
    _isScrollMoving = true;
}

void MapListUI::OnEnable() { HomeServices::Get().reloadMapTutorial(gameObject()); }

void MapListUI::Update() {
    if (_isScrollMoving) ScaleCards();
}

void MapListUI::ScaleCards() {
    auto* scroll = _worldScroll.get();
    if (!scroll) return;
    for (size_t i = 0; i < mapCell.size(); ++i)
        if (mapCell[i]) mapCell[i]->SetScale(scroll->ChildScale(static_cast<int>(i), 0.7f, 1.0f));
}

void MapListUI::OnScollStartMovement() { _isScrollMoving = true; }

void MapListUI::OnScollItemChange(int) {
    _isScrollMoving = true;
    ScaleCards();
}

void MapListUI::OnScollItemFoundToSnap(int index) {
    if (index >= 0 && index < static_cast<int>(mapCell.size())) _curMapCell = mapCell[static_cast<size_t>(index)];
}

void MapListUI::OnScollSnappedToItem(int index) {
    // One last pass at the resting position, because Update stops scaling after this.
    ScaleCards();
    _isScrollMoving = false;
    if (index >= 0 && index < static_cast<int>(mapCell.size())) {
        _curMapCell = mapCell[static_cast<size_t>(index)];
        data::GameStageManager::GetInstance()->curZonePlay = index + 1;
    }
}

}  // namespace quorvel::home
