#include "home/items/GameItemDetail.h"

#include "engine/GameObject.h"
#include "home/items/ItemLook.h"
#include "shell/Lang.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

void ItemLineUI::SetItemLineData(const std::string& name, float index, float lvUp) {
    if (auto* t = lblName.get()) t->text = name;
    // Small values keep their decimals (an attack rate of 0.3 is not "0").
    if (auto* t = lblIndex.get())
        t->text = index < 100 ? ItemLook::StatNumber(index) : shell::VqHelper::FormatGameMoney(index);
    if (auto* t = lblLvUp.get()) {
        engine::GameObject* badge = t->gameObject()->parent();
        if (lvUp > 0) {
            if (badge) badge->SetActive(true);
            t->text = "\u25B2" + ItemLook::StatNumber(lvUp);
        } else {
            if (badge) badge->SetActive(false);
            t->text = "0";
        }
    }
}

void GameItemTypeUI::SetItemType(data::GameItemsType gameItemType) {
    ItemLook::ShowRarity(imgCenter.get(), imgBoder.get(), gameItemType);
}

// The order here is the display order, and with too few lines the last stats are the ones dropped.
// Each key must also exist as a language key and match the strings Headline returns, or the
// headline search finds nothing.
std::vector<GameItemDetail::Stat> GameItemDetail::Stats(const data::ItemModel& it) {
    const int l = it.level;
    return {
        {"damage", it.GetItemDamage(l), it.lvUpDamage},
        {"armor", it.GetItemArmorBulf(l), it.lvUpArmorBulf},
        {"rate", it.GetItemAtkRate(l), it.lvUpAtkRate},
        {"crit", it.GetItemCrit(l), it.lvUpCrit},
        {"blood", it.GetItemBloodBulf(l), it.lvUpBloodBulf},
        {"damage_percent", it.GetItemDamagePecentBulf(l), it.lvUpInCreaseDamage},
        {"armor_percent", it.GetItemArmorBulfPecent(l), it.lvUpArmorBulfPecent},
        {"rate_percent", it.GetItemAtkRatePecentBulf(l), it.lvUpAtkRateBulfPecent},
        {"blood_percent", it.GetItemBloodBulfPecent(l), it.lvUpBloodBulfPecent},
        {"regain_percent", it.GetItemRegain(l), it.lvUpRegainBulf},
        {"crit_bulf_percent", it.GetItemCritBulf(l), it.lvUpCritBufPecent},
        {"slow_percent", it.GetItemSlow(l), it.lvUpSlow},
        {"stun_duration", it.GetItemStun(l), it.lvUpStun},
        {"knockback", it.GetItemFailBack(l), it.lvUpFallBack},
        {"dps", it.GetItemDps(l), it.lvUpDpsDamage},
    };
}

// For an artifact the first positive stat wins, rate before crit: a rate of 0 with a crit of 5
// gives "crit", and with both at 0 it falls back to "damage". Armor falls back to "blood" when its
// armor value is exactly 0.
std::string GameItemDetail::Headline(const data::ItemModel& it) {
    switch (it.itemType) {
        case data::ItemType::Artifact:
            if (it.GetItemAtkRate(it.level) > 0) return "rate";
            if (it.GetItemCrit(it.level) > 0) return "crit";
            return "damage";
        case data::ItemType::Armor: return it.GetItemArmorBulf(it.level) != 0 ? "armor" : "blood";
        case data::ItemType::Weapon: return "damage";
        default: return "";
    }
}

void GameItemDetail::SetItemDetail(std::shared_ptr<data::ItemModel> item, const data::ItemModel*) {
    curItem = std::move(item);
    // A null item is still stored in curItem, but the lines keep what they showed before.
    if (!curItem || listItemLineUI.empty()) return;
    shell::Lang* lang = shell::Lang::GetInstance();
    const std::vector<Stat> stats = Stats(*curItem);
    const std::string headline = Headline(*curItem);
    size_t line = 0;
    if (!headline.empty()) {
        for (const Stat& s : stats)
            if (s.key == headline) {
                // Unlike the lines below, the headline is shown even when its value is 0.
                if (ItemLineUI* l = listItemLineUI[0].get()) {
                    l->SetItemLineData(lang->getString(s.key), s.value, s.growth);
                    l->gameObject()->SetActive(true);
                }
                break;
            }
        line = 1;
    } else {
        // No headline for this kind: line 0 keeps what it showed.
        line = 1;
    }
    for (const Stat& s : stats) {
        if (line >= listItemLineUI.size()) break;
        if (s.key == headline || s.value <= 0) continue;
        if (ItemLineUI* l = listItemLineUI[line].get()) {
            l->SetItemLineData(lang->getString(s.key), s.value, s.growth);
            l->gameObject()->SetActive(true);
        }
        ++line;
    }
    // Lines are reused between items, so without this a previous item with more stats would leave
    // its extra lines visible.
    for (; line < listItemLineUI.size(); ++line)
        if (ItemLineUI* l = listItemLineUI[line].get()) l->gameObject()->SetActive(false);
}

}  // namespace quorvel::home
