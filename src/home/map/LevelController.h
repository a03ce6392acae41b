#pragma once
#include <string>
// The older level list: one zone's stages as expandable cells, the zone's
// stars out of 30 and its three star chests (silver at 15 stars, gold at 20,
// diamond at 30), which open loot boxes 2, 3 and 4 in turn.
#include <functional>
#include <memory>
#include <vector>

#include "data/LevelSaveModel.h"
#include "data/ZoneDBModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class LevelCell;
class RaidLevelController;

class LevelController : public engine::Component {
public:
    static constexpr int kZoneStars = 30;
    static constexpr float kCellStep = 160;

    engine::GameObject* listLevelUI = nullptr;
    // Makes one cell under the list.
    std::function<LevelCell*(engine::GameObject* list)> levelCell;
    std::vector<LevelCell*> listLevelCell;
    LevelCell* _curLevelCell = nullptr;
    engine::Ref<engine::ui::RectTransform> contentPanel;
    engine::Ref<engine::ui::Image> imgProgress;
    engine::Ref<engine::ui::Text> lblZoneStar;
    engine::Ref<engine::ui::Button> btnTreasureSilver, btnTreasureGold, btnTreasureDiamond;
    engine::Ref<RaidLevelController> popupRaidLevel;
    std::shared_ptr<data::ZoneDBModel> curZoneDBModel;
    // The zone shown.
    int stageID = 1;
    int totalStar = 0;
    bool canClaimTreasure = false;

    void SetZoneID(int zoneid);
    void SelectCell(LevelCell* levelSelect);
    void ClaimTreasureBonusStar();
    // Opens the list's own level popup for the current cell.
    void RaidLevel(int numbRaid);
    void SnapTo(int target);
    void LoadListLevel();
    void CheckTreasureClaim();

    // Which chest a zone's claims and stars allow: 0 silver, 1 gold, 2
    // diamond, -1 none.
    static int ClaimableChest(int claimed, int stars);
    // What a tap on chest `chest` (0 silver, 1 gold, 2 diamond) says while it
    // cannot be opened: already opened, the one before it first, or the stars
    // it needs.
    static std::string LockedChestText(int chest, int claimed, int stars);
    // The answer of a tap on a chest that cannot be opened now.
    void LockedChestTapped(int chest);
    // Opens a loot box once: through the store's opening screen when the
    // build has one, else by granting its roll at once. False when the box
    // has no definition.
    static bool OpenLootBox(int lootBoxId);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void BindZone();
};

}  // namespace quorvel::home
