#pragma once
// The store's screens as templates and builders: the popup host's store
// popups (registered under the names the host makes them from), the
// loot-box popup, the shop tab of the home hub and the hero pack cell that
// the hero screen embeds.
namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::store {

class HeroPackUI;

namespace templates {
inline constexpr const char* kPopupLootBoxInfo = "PopupLootBoxInfo";
inline constexpr const char* kPopupMoney = "popupMoney";
inline constexpr const char* kPopupExchangeGem = "popupExchangeGem";
inline constexpr const char* kPopupBonusPack = "popupBonusPack";
inline constexpr const char* kPopupBonusStartPack = "popupBonusStartPack";
inline constexpr const char* kPopupBonusSpecialPack = "popupBonusSpecialPack";
inline constexpr const char* kPopupLuckySpin = "popupLuckySpin";
inline constexpr const char* kPopupLuckySpinGold = "popupLuckySpinGold";
inline constexpr const char* kPopupBonusIAPPack = "popupBonusIAPPack";
inline constexpr const char* kPopupIAPSubscribe = "popupIAPSubscribe";
inline constexpr const char* kPopupDetailSubscribe = "popupDetailSubscribe";
inline constexpr const char* kPopupPackAllies = "popupPackAllies";
}  // namespace templates

// Registers every store template (before the popup host is made) and the
// golden spin's grant.
void RegisterStoreScenes();

// The shop tab's page: the feature box, the loot boxes, special offers,
// the gems and the black market in one scrolling page under section tabs.
void BuildShopTab(engine::GameObject* page);

// The hero pack cell (price, buy, trial) at (x, y) of `parent`, 420 x 260.
HeroPackUI* BuildHeroPackCell(engine::GameObject* parent, float x, float y);

}  // namespace quorvel::store
