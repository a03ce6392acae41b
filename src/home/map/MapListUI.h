#pragma once
// The world map's zone selector: the zone cards on a snapping horizontal
// scroll view, each card larger the nearer it sits to the centre; it opens on
// the zone played last and remembers the zone it settles on.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"

namespace quorvel::home {

class MapSelectorCell;

class MapListUI : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollRect> _worldScroll;
    std::vector<MapSelectorCell*> mapCell;
    MapSelectorCell* _curMapCell = nullptr;
    bool _isScrollMoving = false;

    void OnScollStartMovement();
    void OnScollItemChange(int index);
    void OnScollItemFoundToSnap(int index);
    void OnScollSnappedToItem(int index);
    void ScaleCards();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace quorvel::home
