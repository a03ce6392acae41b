/*
 * Turns drags on a handle into moves of its polygon point. The start of a drag already counts as a
 * move, and without a published drawer nothing happens.
 */
#include "shell/devtools/MapLineHandle.h"

#include "shell/devtools/MapLineDrawer.h"

namespace quorvel::shell {

void MapLineHandle::OnBeginDrag(const engine::ui::PointerEventData& data) { OnDrag(data); }

void MapLineHandle::OnDrag(const engine::ui::PointerEventData& data) {
    if (MapLineDrawer* drawer = MapLineDrawer::GetInstance()) drawer->UpdateLine(objectNumber, data.position);
}

}  // namespace quorvel::shell
