#include "store/ItemBonusPackUI.h"

#include "data/GamePrefabsManager.h"
#include "engine/GameObject.h"
#include "shell/VqHelper.h"

namespace quorvel::store {
using namespace quorvel::data;
using Type = quorvel::data::BonusItems::BonusItemType;

std::string ItemBonusPackUI::IconFor(const quorvel::data::BonusItems& item) {
    if (GamePrefabsManager* reg = GamePrefabsManager::GetInstance()) {
        if (SpriteRef s = reg->GetBonusItemSprite(item); s && !s->path.empty()) return s->path;
    }
    if (item.itemID == -1) return "ui/icon_raid_ticket";
    switch (item.bonusItemTypes) {
        case Type::Coins: return "ui/icon_coin";
        case Type::Gem: return "ui/icon_gem";
        case Type::RaidTicket: return "ui/icon_raid_ticket";
        case Type::ItemWeapon: return "ui/skill_fire_arrow";
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material:
        case Type::Recipe: return "ui/crystal_tower";
        default: return "ui/icon_star";
    }
}

void ItemBonusPackUI::SetItemBonus(const quorvel::data::BonusItems& item, int level) {
    if (auto* icon = imgIcon.get()) {
        icon->sprite = IconFor(item);
        icon->preserveAspect = true;
    }
    if (auto* count = lblCount.get()) {
        const bool money = item.bonusItemTypes == Type::Coins || item.bonusItemTypes == Type::Gem;
        count->text = (money ? "" : "x") + VqHelper::FormatGameMoney(item.numbItems);
    }
    if (auto* lv = lblLevel.get()) {
        lv->gameObject()->SetActive(level > 0);
        if (level > 0) lv->text = "Lv." + std::to_string(level);
    }
}

}  // namespace quorvel::store
