/*
 * Turns the player's progress into one zone card and opens the shared zone popup from it. Start
 * runs Refresh, which settles isUnlock, fills the texts and calls Bind; the tap handlers test
 * isUnlock again when they fire. Refresh may be called repeatedly, as Bind connects its handlers
 * just once.
 */
#include "home/map/MapSelectorCell.h"

#include "data/GameConstant.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "home/map/MapServices.h"
#include "home/map/MapZoneUI.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/TextFormatter.h"

namespace quorvel::home {

std::string MapSelectorCell::CardSprite(int zone) { return "map/zone_card_" + std::to_string(zone); }

void MapSelectorCell::SetScale(float scale) {
    // Written as a negated range so that NaN is refused too. The list sends scales from 0.7 to 1,
    // which pass.
    if (!(scale > 0.6f && scale <= 1.0f)) return;
    if (auto* bg = _imgBG.get()) bg->transform().localScale = {scale, scale, 1};
}

void MapSelectorCell::Start() { Refresh(); }

void MapSelectorCell::Refresh() {
    auto* dm = data::GameDataManager::GetInstance();
    const data::PlayerDataModel* player = dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
    // Without player data the card counts as locked, so player is non-null past the early return
    // below.
    isUnlock = player && player->zoneID >= zoneID;
    if (auto* lock = lockObj.get()) lock->SetActive(!isUnlock);
    const auto& names = data::GameConstant::zoneName;
    if (auto* t = lblName.get())
        if (zoneID >= 1 && zoneID <= static_cast<int>(names.size()))
            t->text = std::string(names[static_cast<size_t>(zoneID - 1)]);
    if (auto* img = imgMap.get()) img->sprite = CardSprite(zoneID);
    Bind();
    if (!isUnlock) {
        if (auto* t = lblStage.get()) t->text = "0/10";
        if (auto* t = lblTotalStar.get()) t->text = "0/30";
        if (auto* b = btnSelect.get()) b->interactable = false;
        return;
    }
    // For a player at 3-4, card 2 reads 10/10, card 3 reads 4/10 and card 4, being locked, 0/10.
    if (auto* t = lblStage.get())
        t->text = player->zoneID == zoneID ? std::to_string(player->stageID) + "/10" : std::string("10/10");
    if (auto* t = lblTotalStar.get())
        t->text = std::to_string(data::GameStageManager::GetInstance()->GetTotalStar(zoneID)) + "/30";
    if (auto* b = btnSelect.get()) b->interactable = true;
}

void MapSelectorCell::Bind() {
    engine::ui::Button* b = btnSelect.get();
    if (!b || bound_) return;
    bound_ = true;
    engine::Ref<MapSelectorCell> self(this);
    b->onClick.Connect([self] {
        if (auto* cell = self.get(); cell && cell->isUnlock) cell->OpenZone();
    });
    // A locked card says which stage opens it.
    b->onClickDisabled.Connect([self] {
        if (auto* cell = self.get(); cell && !cell->isUnlock) MapServices::Alert(LockedText(cell->zoneID));
    });
}

std::string MapSelectorCell::LockedText(int zoneID) {
    // The last stage of the zone before: the card of zone 4 names 3-10.
    return shell::TextFormatter::Format(shell::Lang::GetInstance()->getString("map_zone_locked"),
                                        {std::to_string(zoneID - 1) + "-10"});
}

// The popup is filled for this zone before it is raised and shown, so it doesn't appear with the
// previous zone's levels. Without a PopupController it is just activated.
void MapSelectorCell::OpenZone() {
    MapZoneUI* zone = mapZoneUI.get();
    if (!zone) return;
    zone->UpgradeMapDataWithZone(zoneID);
    zone->gameObject()->SetAsLastSibling();
    if (auto* pc = zone->GetComponent<shell::PopupController>())
        pc->ShowPopup();
    else
        zone->gameObject()->SetActive(true);
}

}  // namespace quorvel::home
