/*
 * Switches a path to its highlighted dots, falling back to the first child as the highlighted part
 * when none was set.
 */
#include "home/map/MapLineUI.h"

#include "engine/GameObject.h"

namespace quorvel::home {

void MapLineUI::SetLineState(bool highlight) {
    if (!linePass && gameObject()->childCount() > 0)
        linePass = engine::Ref<engine::GameObject>(gameObject()->GetChild(0));
    if (auto* pass = linePass.get()) pass->SetActive(highlight);
    if (highlight)
        if (auto* own = lineImage.get()) own->SetActive(false);
}

}  // namespace quorvel::home
