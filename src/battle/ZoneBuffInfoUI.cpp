/*
 * Rebuilds the list of held buffs from ZoneModeController each time it is shown, so buffs picked
 * since the last showing appear.
 */
#include "battle/ZoneBuffInfoUI.h"

#include "battle/BuffItemUI.h"
#include "battle/StatItemUI.h"
#include "battle/ZoneModeController.h"
#include "engine/GameObject.h"

namespace quorvel::battle {

void ZoneBuffInfoUI::ShowBuff() {
    gameObject()->SetActive(true);
    for (BuffItemUI* row : buffItemUIList)
        if (row) engine::Destroy(row->gameObject());
    // The old rows are destroyed, so their pointers must not stay in the list.
    buffItemUIList.clear();
    auto* zone = ZoneModeController::GetInstance();
    if (buffItemUIPrefab && buffItemParent) {
        for (const ZoneModeBuff& buff : zone->GetAllBuff()) {
            BuffItemUI* row = buffItemUIPrefab(buffItemParent);
            if (!row) continue;
            row->SetUI(buff);
            buffItemUIList.push_back(row);
        }
    }
    // Kinds not held are written too, as GetBuffValue returns 0 for them.
    for (StatItemUI* stat : statItemList)
        if (stat) stat->SetUI(zone->GetBuffValue(stat->buffType));
}

void ZoneBuffInfoUI::HideBuff() { gameObject()->SetActive(false); }

}  // namespace quorvel::battle
