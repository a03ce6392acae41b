#pragma once
// Where the home hub meets the screens it opens: the templates that the map,
// level and castle screens register, and the few calls the two sides make on
// each other. The hub instantiates a screen by its template name and talks to
// it only through these interfaces.
#include <memory>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"

namespace quorvel::home {

// The screens that the tabs open lie above the tab bar: 1080 wide and this
// high, from the top of the canvas.
inline constexpr float kScreenAreaHeight = 1712;
// The top of the zone popup's frame; the level popup and the raid result
// that open over it share it, so their close buttons cover one another.
inline constexpr float kStackedPopupTop = 196;

namespace templates {
// Built by the map screens (home/map, home/castle).
inline constexpr const char* kRaidLevelPopup = "PopupRaidLevel";    // IRaidLevelPopup
inline constexpr const char* kRaidResultPopup = "PopupRaidResult";  // the raid result grid
inline constexpr const char* kWorldMap = "WorldMap";                // the zone selector and zone popup
inline constexpr const char* kCastleScreen = "CastleScreen";        // castle upgrade
inline constexpr const char* kOldLevelList = "OldLevelList";        // the older level list and star chests
inline constexpr const char* kMaterialSources = "MapCollect";       // IMaterialSources: where a material drops
// Built by the hub (home/hub, home/popups).
inline constexpr const char* kPopupConfirm = "HomePopupConfirm";
// Built by the hero, item and craft screens (home/templates).
inline constexpr const char* kPopupItemDetail = "PopupItemDetail";        // PopupItemsController
inline constexpr const char* kPopupEvolutionHero = "PopupEvolutionHero";  // EvolutionHeroUI
inline constexpr const char* kAlliesEvolution = "AlliesEvolution";        // AlliesEvolutionControl
}  // namespace templates

// The level popup as the hub fills it.
class IRaidLevelPopup {
public:
    virtual ~IRaidLevelPopup() = default;
    virtual void SetLevelData(const data::LevelModel& level, const data::LevelSaveModel& save) = 0;
};

// The list of the stages where a material drops, as the item detail fills it.
class IMaterialSources {
public:
    virtual ~IMaterialSources() = default;
    virtual void SetItemId(const data::ItemModel& material) = 0;
};

// The item popup (kPopupItemDetail) as the hub fills it: a worn item, an
// item beside the one the hero's slot of its kind holds, or an item alone.
class IItemPopup {
public:
    virtual ~IItemPopup() = default;
    virtual void showItemDetail(std::shared_ptr<data::ItemModel> item) = 0;
    virtual void showItemEquipDetail(std::shared_ptr<data::ItemModel> item) = 0;
    virtual void showItemDetailWithCurEquip(std::shared_ptr<data::ItemModel> curItem,
                                            std::shared_ptr<data::ItemModel> equipItem) = 0;
};

// The reward popup of a crafted or granted item and of a new ally, as the
// hub fills it.
class IRewardPopup {
public:
    virtual ~IRewardPopup() = default;
    virtual void UpdateData(std::shared_ptr<data::ItemModel> item, bool show) = 0;
    virtual void ShowCrafted(std::shared_ptr<data::ItemModel> item) = 0;
    virtual void ShowAlliesHero(std::shared_ptr<data::CharacterModel> ally, bool show) = 0;
};

// The popup host's hero and ally detail (HomeServices::showPopupAlliesDetail)
// as a hero panel's info button fills it.
class IHeroInfoPopup {
public:
    virtual ~IHeroInfoPopup() = default;
    virtual void SetAlliesData(std::shared_ptr<data::CharacterModel> ally) = 0;
};

// The single-sale popup of the popup host (HomeServices::showPopupSellItem)
// as the item detail fills it: one item at these unit prices.
class ISalePopup {
public:
    virtual ~ISalePopup() = default;
    virtual void SetItemDetail(std::shared_ptr<data::ItemModel> item, int gems, int coins) = 0;
};

// The home fight tab as the map screens see it: the zone of its zone-run
// button, set by the zone popup.
class IFightTab {
public:
    virtual ~IFightTab() = default;
    virtual void SetZoneId(int zoneId) = 0;
    virtual int ZoneId() const = 0;
};

}  // namespace quorvel::home
