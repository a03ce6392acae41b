/*
 * Computes a hero's combat stats on demand from three sources: the evolution row, its growth times
 * the levels gained, and the items worn. A Set call must come first: it binds the hero and fills
 * listItems from the player's rows or, in boss PvP, from the PvP service. Each stat getter then
 * picks the row through Evolution, scales its growth by Steps and, for most stats, folds in the
 * items. Items and hero are shared objects, so a later level change shows up in the next query.
 */
#include "data/HeroData.h"

#include <algorithm>
#include <cmath>

#include "data/AllyHeroesDBModel.h"
#include "data/DataServices.h"
#include "data/GameDataManager.h"
#include "data/ItemsDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PlayerData.h"

namespace quorvel::data {

namespace {

// Gives a borrowed pointer that stays owned by the manager. It is null when the session has no
// manager or the manager has no player data, so callers test it before each use.
PlayerData* Roster() {
    auto* manager = shell::GameSession::Current().Find<GameDataManager>();
    return manager ? manager->playerData.get() : nullptr;
}

// The row is static because Evolution returns a reference, which must outlive the call.
const EvolutionLevel& NoEvolution() {
    static const EvolutionLevel empty;
    return empty;
}

}  // namespace

// Turns a slot value into a worn item. Zero or less means an empty slot, and a counter without a
// row or model is skipped, so listItems can end up shorter than three and its positions do not
// tell the slot.
void HeroData::AddItemByCounter(int counterID) {
    if (counterID <= 0) return;
    auto* roster = Roster();
    if (!roster) return;
    auto it = roster->listAllItemsDB.find(counterID);
    if (it == roster->listAllItemsDB.end() || !it->second || !it->second->_itemModel) return;
    // The flag is set on the player's own model, not on a copy, so other holders of that model see
    // it as well.
    it->second->_itemModel->equip = 1;
    listItems.push_back(it->second->_itemModel);
}

// Needs a bound curHero. Allies are looked up by the hero's index, whereas SetHeroModel finds main
// heroes by charID.
void HeroData::CollectAllyItems() {
    auto* roster = Roster();
    if (!roster) return;
    auto it = roster->listAllyHeroesDB.find(curHero->index);
    if (it == roster->listAllyHeroesDB.end() || !it->second) return;
    // The old list goes before the three slots are read; otherwise binding again would count the
    // same items twice.
    listItems.clear();
    AddItemByCounter(it->second->itemWeapon);
    AddItemByCounter(it->second->itemArmor);
    AddItemByCounter(it->second->itemArtifact);
    // Reset first, so an ally with an empty weapon slot reports 0. The value stored below is the
    // item's id, not the counter held in the slot.
    weaponID = 0;
    if (it->second->itemWeapon > 0) {
        auto item = roster->listAllItemsDB.find(it->second->itemWeapon);
        if (item != roster->listAllItemsDB.end() && item->second) weaponID = item->second->id;
    }
}

// Chooses the item source in order: boss PvP first, then ally rows, then main-hero rows. A null
// hero only unbinds curHero, after which the stat getters return 0.
void HeroData::SetHeroModel(std::shared_ptr<CharacterModel> hero) {
    curHero = std::move(hero);
    if (!curHero) return;
    auto& services = DataServices::Get();
    // In boss PvP the player's rows are not consulted: a support hero wears what the service hands
    // out for its charID, and any other hero has no items.
    if (services.isInBossPvp()) {
        listItems.clear();
        if (curHero->isSupport) {
            for (auto& item : services.pvpAllyItems(curHero->charID)) {
                if (!item) continue;
                item->equip = 1;
                listItems.push_back(item);
            }
        }
        return;
    }
    if (curHero->isSupport) {
        CollectAllyItems();
        return;
    }
    auto* roster = Roster();
    listItems.clear();
    if (!roster) return;
    auto it = roster->listMainHeroesDB.find(curHero->charID);
    if (it == roster->listMainHeroesDB.end() || !it->second) return;
    // Only the main-hero path binds this row, and it does so before the slots are read through it.
    heroDBModel = it->second;
    AddItemByCounter(heroDBModel->itemWeapon);
    AddItemByCounter(heroDBModel->itemArmor);
    AddItemByCounter(heroDBModel->itemArtifact);
    if (heroDBModel->itemWeapon > 0) {
        auto item = roster->listAllItemsDB.find(heroDBModel->itemWeapon);
        if (item != roster->listAllItemsDB.end() && item->second) weaponID = item->second->id;
    }
}

// Goes straight to the player's ally rows, even while a boss PvP is running.
void HeroData::SetAlliesHeroModel(std::shared_ptr<CharacterModel> hero) {
    curHero = std::move(hero);
    if (curHero) CollectAllyItems();
}

// Writes to the shared character model, so the raised level is seen by its other holders too. The
// const getters skip this step and still read the same row, because Evolution clamps the level.
void HeroData::RaiseEvolution() {
    if (curHero && curHero->evolutionLevel <= 0) curHero->evolutionLevel = 1;
}

// Requires a non-null curHero, which the getters check before calling.
const EvolutionLevel& HeroData::Evolution() const {
    const auto& list = curHero->evolutionList;
    if (list.empty()) return NoEvolution();
    // Evolution levels count from 1 and list positions from 0. With three rows, level 5 is clamped
    // to 3 and gives position 2, while level 0 is clamped to 1 and gives position 0.
    const size_t pos = static_cast<size_t>(std::clamp(curHero->evolutionLevel, 1, static_cast<int>(list.size())) - 1);
    return list[pos];
}

// Level 1 is the base without growth, so level 10 applies the growth 9 times.
float HeroData::Steps() const { return static_cast<float>(curHero->level - 1); }

namespace {

// A row without a growth model grows by zero, which leaves its base values unchanged at any level.
const LevelUpCharacter& Growth(const EvolutionLevel& e) {
    static const LevelUpCharacter none;
    return e._levelUpModel ? *e._levelUpModel : none;
}

// Uses the item's level as it stands, without the maxLevelUpgrade limit that ItemModel::Steps
// applies.
float ItemSteps(const ItemModel& i) { return static_cast<float>(i.level - 1); }

// B + B x P / 100 with B and P summed in order.
template <class BaseItem, class PercentItem>
float WithItems(float base, const std::vector<std::shared_ptr<ItemModel>>& items, BaseItem baseItem,
                PercentItem percentItem) {
    // Flat bonuses join the base before the percentage is taken, so percentages also raise what
    // other items add. Base 100 with items giving 20 and 30 flat and 10 and 5 percent makes b 150
    // and p 15, hence 150 + 22.5 = 172.5.
    float b = base;
    float p = 0.0f;
    for (const auto& item : items) {
        if (!item) continue;
        b += baseItem(*item, ItemSteps(*item));
        p += percentItem(*item, ItemSteps(*item));
    }
    return b + b * p / 100.0f;
}

// For stats where items add flat amounts only; null entries are skipped as in WithItems.
template <class BaseItem>
float WithItemBase(float base, const std::vector<std::shared_ptr<ItemModel>>& items, BaseItem baseItem) {
    float b = base;
    for (const auto& item : items) {
        if (item) b += baseItem(*item, ItemSteps(*item));
    }
    return b;
}

}  // namespace

// Not const, because RaiseEvolution may change the hero's stored level.
float HeroData::GetHeroDamage() {
    if (!curHero) return 0.0f;
    RaiseEvolution();
    const auto& e = Evolution();
    const auto& u = Growth(e);
    return WithItems(
        e.damage + u.damage * Steps(), listItems,
        [](const ItemModel& i, float k) { return i.damage + i.lvUpDamage * k; },
        [](const ItemModel& i, float k) { return i.inreaseDamage + i.lvUpInCreaseDamage * k; });
}

float HeroData::GetHeroCrit() {
    if (!curHero) return 0.0f;
    RaiseEvolution();
    const auto& e = Evolution();
    const auto& u = Growth(e);
    return WithItems(
        e.crit + u.crit * Steps(), listItems,
        [](const ItemModel& i, float k) { return i.critBufPecent + i.lvUpCritBufPecent * k; },
        [](const ItemModel& i, float k) { return i.critBufPecent + i.lvUpCritBufPecent * k; });
}

float HeroData::GetHeroCritRate() {
    if (!curHero) return 0.0f;
    RaiseEvolution();
    const auto& e = Evolution();
    const auto& u = Growth(e);
    return WithItems(
        e.critRate + u.critRate * Steps(), listItems,
        [](const ItemModel& i, float k) { return i.crit + i.lvUpCrit * k; },
        [](const ItemModel& i, float k) { return i.critBufPecent + i.lvUpCritBufPecent * k; });
}

float HeroData::GetHeroArmor() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    const auto& u = Growth(e);
    return WithItems(
        e.armor + u.armor * Steps(), listItems,
        [](const ItemModel& i, float k) { return i.armorBulf + i.lvUpArmorBulf * k; },
        [](const ItemModel& i, float k) { return i.armorBulfPecent + i.lvUpArmorBulfPecent * k; });
}

float HeroData::GetHeroBlood() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    const auto& u = Growth(e);
    return WithItems(
        e.blood + u.blood * Steps(), listItems,
        [](const ItemModel& i, float k) { return i.bloodBulf + i.lvUpBloodBulf * k; },
        [](const ItemModel& i, float k) { return i.bloodBulfPecent + i.lvUpBloodBulfPecent * k; });
}

float HeroData::GetHeroAtkRate() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    const auto& u = Growth(e);
    float r = WithItems(
        e.atkRate + u.atkRate * Steps(), listItems,
        [](const ItemModel& i, float k) { return i.atkRate + i.lvUpAtkRate * k; },
        [](const ItemModel& i, float k) { return i.atkRateBulfPecent + i.lvUpAtkRateBulfPecent * k; });
    // The limits apply after the item bonuses. A computed 13 becomes 8 for a support hero and 12
    // for any other.
    if (curHero->isSupport && r > 8.0f) r = 8.0f;
    if (r > 12.0f) r = 12.0f;
    return r;
}

float HeroData::GetHeroslow() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    return WithItemBase(e.slow + Growth(e).slow * Steps(), listItems,
                        [](const ItemModel& i, float k) { return i.slow + i.lvUpSlow * k; });
}

float HeroData::GetHeroStun() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    return WithItemBase(e.stun + Growth(e).stun * Steps(), listItems,
                        [](const ItemModel& i, float k) { return i.stun + i.lvUpStun * k; });
}

float HeroData::GetHeroFallback() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    return WithItemBase(e.fallBack + Growth(e).fallBack * Steps(), listItems,
                        [](const ItemModel& i, float k) { return i.fallBack + i.lvUpFallBack * k; });
}

float HeroData::GetHeroAtkRange() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    return WithItemBase(e.atkRange + Growth(e).atkRange * Steps(), listItems,
                        [](const ItemModel& i, float k) { return i.atkRange + i.lvUpAtkRange * k; });
}

// Items play no part here; only the evolution row and its growth count.
float HeroData::GetHeroPercentEffect() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    return e.percentEffect + Growth(e).percentEffect * Steps();
}

float HeroData::GetHeroRegain() const {
    if (!curHero) return 0.0f;
    const auto& e = Evolution();
    return WithItemBase(e.regain + Growth(e).regain * Steps(), listItems,
                        [](const ItemModel& i, float k) { return i.regainBulf + i.lvUpRegainBulf * k; });
}

// Taken straight from the character model, independent of level, evolution and items.
float HeroData::GetHeroTimeSlow() const { return curHero ? curHero->timeSlow : 0.0f; }
float HeroData::GetBulletSpeed() const { return curHero ? curHero->NormalBulletSpeed : 0.0f; }

double HeroData::GetHeroDPS() {
    const float rate = GetHeroAtkRate();
    const float dmg = GetHeroDamage();
    // Kept in a float so that rounding works on the single-precision product. Under the default
    // rounding mode, rate 1.5 and damage 3 give 4.5, which becomes 4.
    const float product = rate * dmg;
    return static_cast<double>(std::nearbyint(product));
}

// The index counts from 0; a value outside the list gives null, as does an unbound hero.
std::shared_ptr<SkillModel> HeroData::GetHeroSkill(int index) const {
    if (!curHero || index < 0 || static_cast<size_t>(index) >= curHero->skillList.size()) return nullptr;
    return curHero->skillList[static_cast<size_t>(index)];
}

std::shared_ptr<CharacterPassive> HeroData::GetPassive() const { return curHero ? curHero->Passive : nullptr; }

}  // namespace quorvel::data
