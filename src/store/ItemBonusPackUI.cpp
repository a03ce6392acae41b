/*
 * Draws one reward into a cell and opens its details on a tap. Filling a cell stores the reward,
 * then sets icon, name, count, level and frame; the detail methods later read that stored reward.
 * Each image or label may be unset, and its step is then skipped. The details themselves are
 * opened through hooks in StoreServices, which may be unset too.
 */
#include "store/ItemBonusPackUI.h"

#include "data/DataServices.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "engine/GameObject.h"
#include "shell/VqHelper.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {
using namespace quorvel::data;
using Type = quorvel::data::BonusItems::BonusItemType;

std::string ItemBonusPackUI::IconFor(const quorvel::data::BonusItems& item) {
    if (item.bonusItemTypes == Type::LootBox) {
        // A loot box whose kind is not found falls through to the registry, and at last to chest 1
        // in the switch.
        if (auto kind = DataServices::Get().lootBoxKind(item.itemID)) return kit::ChestSprite(*kind, false);
    }
    if (GamePrefabsManager* reg = GamePrefabsManager::GetInstance()) {
        if (SpriteRef s = reg->GetBonusItemSprite(item); s && !s->path.empty()) return s->path;
    }
    // Tested before the kind, so a reward with id -1 gets the ticket icon whatever its type,
    // unless an earlier step found a picture.
    if (item.itemID == -1) return "ui/icon_raid_ticket";
    switch (item.bonusItemTypes) {
        case Type::Coins: return "ui/icon_coin";
        case Type::Gem: return "ui/icon_gem";
        case Type::RaidTicket: return "ui/icon_raid_ticket";
        case Type::LootBox: return kit::ChestSprite(1, false);
        case Type::ItemWeapon: return "ui/skill_fire_arrow";
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material:
        case Type::Recipe: return "ui/crystal_tower";
        default: return "ui/icon_star";
    }
}

void ItemBonusPackUI::SetItemBonus(const quorvel::data::BonusItems& item, int level) {
    bonusItems = item;
    hasItem = true;
    if (auto* icon = imgIcon.get()) {
        icon->sprite = IconFor(item);
        icon->preserveAspect = true;
    }
    if (auto* name = lblName.get()) name->text = item.itemName;
    const bool money = item.bonusItemTypes == Type::Coins || item.bonusItemTypes == Type::Gem;
    if (auto* count = lblCount.get()) {
        // A reward of 3 at level 5 reads "Lv 5" in a cell without a level label. With one, the
        // count stays "X3" and the label reads "Lv.5".
        if (money)
            count->text = shell::VqHelper::FormatGameMoney(item.numbItems);
        else if (level > 1 && !lblLevel)
            count->text = "Lv " + std::to_string(level);
        else
            count->text = "X" + std::to_string(item.numbItems);
    }
    if (auto* lv = lblLevel.get()) {
        lv->gameObject()->SetActive(level > 1);
        if (level > 1) lv->text = "Lv." + std::to_string(level);
    }
    // Coins and gems take the frame of rarity 0 without a rarity lookup.
    const std::string frame = "ui/" + kit::RarityFrame(money ? 0 : kit::Rarity(item));
    if (auto* border = imgBoder.get()) {
        border->sprite = frame;
        border->color = engine::Color::White();
    }
    if (auto* center = imgCenter.get()) center->color = engine::Color::White();
}

void ItemBonusPackUI::SetBonusCoins(long long coins) {
    if (auto* count = lblCount.get()) count->text = "+" + shell::VqHelper::FormatGameMoney(static_cast<double>(coins));
}

void ItemBonusPackUI::SetBonusGem(long long gems) {
    if (auto* count = lblCount.get()) count->text = "+" + shell::VqHelper::FormatGameMoney(static_cast<double>(gems));
}

void ItemBonusPackUI::ShowItemID(int itemID) {
    auto* dm = shell::GameSession::Current().Find<GameDataManager>();
    auto def = dm ? dm->GetItemWithId(itemID) : nullptr;
    if (!def) return;
    // Works on a copy, so raising the level for display leaves the catalogue's item definition as
    // it was.
    ItemModel shown = *def;
    if (bonusItems.levelBonus > 1) shown.level = bonusItems.levelBonus;
    if (auto& show = StoreServices::Get().showItemDetail) show(shown);
}

void ItemBonusPackUI::ShowItemInfo() {
    // Only SetItemBonus sets this flag; a cell given just a coin or gem total ignores the tap.
    if (!hasItem) return;
    if (auto& show = StoreServices::Get().showPopupItemDetail) show(bonusItems);
}

}  // namespace quorvel::store
