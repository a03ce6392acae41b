/*
 * Turns a claimed reward into changes on the shared player roster. The Claim methods choose by
 * reward type or item id and pass the work to a few grant methods, which edit the rows in memory
 * and hand them to PlayerManager or the roster. Where a grant needs a definition or recipe, it is
 * looked up first, and a missing one ends that grant with nothing changed. Screens hear of the
 * result afterwards, through flags on GameNotifiManager and the slots of RewardsServices.
 */
#include "rewards/GameItemManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "data/TreaSureModel.h"
#include "engine/Log.h"
#include "rewards/RewardsServices.h"
#include "shell/GameNotifiManager.h"

namespace quorvel::rewards {

using data::BonusItems;
using Type = data::BonusItems::BonusItemType;
using data::CurrencyDestination;

namespace {

// Data and Roster dereference without a null check, so the data manager and its playerData must
// exist before the first claim.
data::GameDataManager& Data() { return *data::GameDataManager::GetInstance(); }
data::PlayerData& Roster() { return *Data().playerData; }

// Keeps a list free of duplicates while preserving its order: adding 7 to [4, 7] changes nothing,
// adding 9 gives [4, 7, 9].
void AppendUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Adds in 64 bits, where two ints cannot overflow, then clamps to the int range. 2147483600 + 100
// gives 2147483647 instead of wrapping to a negative count.
int ClampedAdd(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

RewardsServices& Services() { return RewardsServices::Get(); }

}  // namespace

GameItemManager* GameItemManager::GetInstance() {
    // The instance is held by the current GameSession and not by a static here. The factory takes
    // ds from PlayerManager once, when the instance is made.
    return shell::GameSession::Current().GetOrMake<GameItemManager>([] {
        auto made = std::make_shared<GameItemManager>();
        made->ds = data::PlayerManager::GetInstance()->ds;
        return made;
    });
}

// False does not mean failure: it covers an unknown id, a first copy and an item that does not
// stack. Only a grown material stack returns true, and callers use that to decide on the new-item
// badge.
bool GameItemManager::GrantItem(int id, int count, int level) {
    auto def = Data().GetItemWithId(id);
    if (!def) return false;
    auto& roster = Roster();
    auto owned = roster.GetItemModelWithID(id);
    if (!owned) {
        roster.AddNewItems(*def, count, level);
        return false;
    }
    // Only materials stack. Holding 5 and granting 3 stores 8 in the row, saves it, then copies 8
    // to the linked model so both show the same count.
    if (def->itemType == data::ItemType::Material) {
        owned->numb = ClampedAdd(owned->numb, count);
        data::PlayerManager::GetInstance()->SaveItems(owned);
        if (owned->_itemModel) owned->_itemModel->numb = owned->numb;
        return true;
    }
    // Another copy of an owned non-material goes through the roster's add calls, not the count.
    // Levels of 1 or below take the plain call.
    if (level > 1) {
        roster.AddNewItemsWithLevel(*def, level);
    } else {
        roster.AddNewItems(*def);
    }
    return false;
}

bool GameItemManager::NewAlly(int charID) {
    auto& roster = Roster();
    // Checked before a row exists, so an unknown kind leaves no trace in the roster.
    if (!Data().GetAlliesHeroWithID(charID)) return false;
    auto row = std::make_shared<data::AllyHeroesDBModel>();
    row->charID = charID;
    row->level = 1;
    row->items = std::string();
    row->skillLevel = std::string("1");
    // The next index above every owned ally, including rows whose definition
    // is missing, so a new ally never takes over another ally's row.
    int index = roster.listSupportCharacter.GetNewHeroIndex();
    // Takes the larger of two candidates: if the character list proposes 4 but the highest stored
    // key is 6, the new ally gets 7.
    if (!roster.listAllyHeroesDB.empty()) index = std::max(index, roster.listAllyHeroesDB.rbegin()->first + 1);
    row->indexHero = index;
    roster.listAllyHeroesDB[index] = row;
    roster.AddNewAllies(*row);
    data::PlayerManager::GetInstance()->SaveAllyHeroes(row);
    // The badge list stores the row index, not charID, so two allies of the same kind are badged
    // separately.
    AppendUnique(Data().listNewAlliesID, index);
    return true;
}

// Keeps two counters in step, the catalogue recipe's numbCraft and the saved row's craftNumb, by
// adding the same count to each. False means the recipe id is unknown and nothing changed.
bool GameItemManager::GrantRecipe(int recipeID, int count) {
    auto recipe = Services().recipeWithID(recipeID);
    if (!recipe) return false;
    auto& roster = Roster();
    auto row = roster.GetCraftDBModel(recipe->craftId);
    // A first copy starts its row at 0 and joins the craft list here, so the shared addition below
    // brings it to count. Only this first copy is badged as new.
    if (!row) {
        row = std::make_shared<data::CraftDBModel>();
        row->id = recipe->craftId;
        row->craftID = recipe->craftId;
        row->craftNumb = 0;
        roster.listCraftModel.push_back(row);
        AppendUnique(Data().listNewRecipeID, recipe->craftId);
    }
    recipe->numbCraft = ClampedAdd(recipe->numbCraft, count);
    row->craftNumb = ClampedAdd(row->craftNumb, count);
    data::PlayerManager::GetInstance()->SaveCraft(row);
    quorvel::shell::GameNotifiManager::GetInstance()->changeItemRecipe = true;
    return true;
}

// Changes exactly one of the two balances, then saves, and signals the currency bar last so that
// it reads the new value.
void GameItemManager::GrantCurrency(bool gems, int amount) {
    auto& profile = *Roster()._playerdata;
    if (gems) {
        profile.IncreaseDiamond(amount, data::CurrencyDestination::Ingame);
    } else {
        profile.IncreaseMoney(amount, data::CurrencyDestination::Ingame);
    }
    data::PlayerManager::GetInstance()->SavePlayerData();
    Services().currencyChanged();
}

void GameItemManager::GrantRaidTickets(int amount) {
    auto& profile = *Roster()._playerdata;
    profile.raidTicket = ClampedAdd(profile.raidTicket, amount);
    data::PlayerManager::GetInstance()->SavePlayerData();
}

// The show flag only controls the reward popups; grants and list refreshes happen either way. The
// record is not const because the ally case may write to it.
void GameItemManager::ClaimBonusItem(data::BonusItems& item, bool show) {
    switch (item.bonusItemTypes) {
        case Type::ItemWeapon:
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material: {
            // A bonus level below 2 is passed as 1: levelBonus 0 gives level 1, levelBonus 3 stays
            // 3.
            GrantItem(item.itemID, item.numbItems, item.levelBonus > 1 ? item.levelBonus : 1);
            if (show) {
                if (auto def = Data().GetItemWithId(item.itemID)) Services().showCraftReward(*def);
            }
            // The recount runs before the badge call, so the badge is not refreshed ahead of the
            // new counts.
            Services().recountCraftable();
            Services().craftNotice();
            break;
        }
        case Type::AllyHero: {
            // A count of 0 means one ally, and the corrected count stays in the caller's record.
            if (item.numbItems == 0) item.numbItems = 1;
            for (int i = 0; i < item.numbItems; ++i) {
                if (NewAlly(item.itemID)) quorvel::shell::GameNotifiManager::GetInstance()->changeAllies = true;
            }
            // One reload after the loop serves all the allies granted in it.
            Services().reloadAllies();
            if (show) {
                if (auto def = Data().GetAlliesHeroWithID(item.itemID)) Services().showAllyReward(*def);
            }
            break;
        }
        case Type::MainHero: UnlockMainHero(item.itemID); break;
        case Type::LootBox: {
            if (auto box = Services().lootBoxWithID(item.itemID)) Services().openLootBox(*box, item.numbItems);
            break;
        }
        case Type::Recipe: {
            // GrantRecipe must stay on the left of the &&, because otherwise a claim with show
            // false would skip the grant itself.
            if (GrantRecipe(item.itemID, item.numbItems) && show) {
                if (auto def = Data().GetItemWithId(item.itemID)) Services().showItemDetail(*def);
            }
            break;
        }
        case Type::Coins: GrantCurrency(false, item.numbItems); break;
        case Type::Gem: GrantCurrency(true, item.numbItems); break;
        case Type::RaidTicket:
        case Type::IAPPack:
        case Type::BlackMarketItem: break;
    }
}

// The caller's amount replaces the record's own numbItems, and the record is left untouched. Coins
// and gems are followed by a received notice; the item, ally and recipe cases open no reward
// popup.
void GameItemManager::ClaimBonusItemNum(const data::BonusItems& item, int amount) {
    switch (item.bonusItemTypes) {
        case Type::ItemWeapon:
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material: GrantItem(item.itemID, amount, item.levelBonus > 1 ? item.levelBonus : 1); break;
        case Type::AllyHero:
            NewAlly(item.itemID);
            Services().reloadAllies();
            break;
        case Type::MainHero: UnlockMainHero(item.itemID); break;
        case Type::LootBox: {
            if (auto box = Services().lootBoxWithID(item.itemID)) Services().openLootBox(*box, amount);
            break;
        }
        case Type::Recipe: GrantRecipe(item.itemID, amount); break;
        case Type::Coins:
            GrantCurrency(false, amount);
            // The notice takes both currencies at once, so the one not granted is 0: 500 coins are
            // shown as (500, 0).
            Services().showAddMoney(amount, 0);
            break;
        case Type::Gem:
            GrantCurrency(true, amount);
            Services().showAddMoney(0, amount);
            break;
        case Type::RaidTicket:
        case Type::IAPPack:
        case Type::BlackMarketItem: break;
    }
}

void GameItemManager::ClaimTreasureItem(const data::TreasureItemModel& treasureItem) {
    // Read in place of a null items pointer, so the code below needs no null checks. It is
    // declared at function scope because the reference may bind to it.
    const data::BonusItems empty;
    const data::BonusItems& item = treasureItem.items ? *treasureItem.items : empty;
    // An item id of -1 marks raid tickets and is tested before the type. The quantity comes from
    // the treasure's numb, not from the inner record.
    if (item.itemID == -1) {
        GrantRaidTickets(treasureItem.numb);
    } else {
        switch (item.bonusItemTypes) {
            case Type::ItemWeapon:
            case Type::ItemArmor:
            case Type::ItemArtifact:
            case Type::Material:
                if (GrantItem(item.itemID, treasureItem.numb, 1)) {
                    // The row is fetched again because the badge list holds its counterID, not the
                    // item id.
                    if (auto row = Roster().GetItemModelWithID(item.itemID)) {
                        AppendUnique(Data().listNewItemID, row->counterID);
                    }
                }
                // Raised whatever GrantItem returned, since false also covers a first copy.
                quorvel::shell::GameNotifiManager::GetInstance()->changeItem = true;
                break;
            case Type::AllyHero:
                if (NewAlly(item.itemID)) quorvel::shell::GameNotifiManager::GetInstance()->changeAllies = true;
                Services().gatherQuestChanged();
                break;
            case Type::MainHero: UnlockMainHero(item.itemID); break;
            case Type::Recipe:
                if (!GrantRecipe(item.itemID, treasureItem.numb)) {
                    engine::Log::Error("===> null: " + std::to_string(item.itemID));
                    // Leaves before the open-box quest count below, so an unknown recipe does not
                    // advance it.
                    return;
                }
                break;
            default: break;
        }
    }
    data::QuestHelper::OnOpenBox(1);
}

// Grants at level 1 and badges the row only when an existing stack grew, the one case in which
// GrantItem returns true.
void GameItemManager::ClaimItem(const data::BonusMaterial& bonusMaterial) {
    if (GrantItem(bonusMaterial.materialId, bonusMaterial.numbMaterial, 1)) {
        if (auto row = Roster().GetItemModelWithID(bonusMaterial.materialId)) {
            AppendUnique(Data().listNewItemID, row->counterID);
        }
    }
}

void GameItemManager::ClaimBlackMarketItem(data::BonusItems& offerItems) {
    // Tickets are caught here by id because ClaimBonusItem grants nothing for the raid ticket
    // type.
    if (offerItems.itemID == -1) {
        GrantRaidTickets(offerItems.numbItems);
        return;
    }
    ClaimBonusItem(offerItems, true);
}

void GameItemManager::UnlockMainHero(int mainHeroID) {
    auto* store = data::PlayerManager::GetInstance();
    // An owned hero returns here, so claiming the same hero again neither resets its levels nor
    // adds a second entry.
    if (store->GetMainHeroWithID(mainHeroID)) return;
    auto def = Data().GetMainHeroWithId(mainHeroID);
    if (!def) return;
    auto row = std::make_shared<data::MainHeroesDBModel>();
    row->charID = mainHeroID;
    row->level = 1;
    row->evolutionLevel = 1;
    row->skill1Level = row->skill2Level = row->skill3Level = 1;
    // Skills pass from the definition to the row, then from the row to a fresh model. The model is
    // a copy, so the shared definition is not edited.
    row->SetListSkill(*def);
    auto model = std::make_shared<data::CharacterModel>();
    model->CopyDataFromOtherChar(*def);
    row->GetListSkill(*model);
    auto& roster = Roster();
    // The roster map and the store list hold the same row object, so a later change through one is
    // seen through the other.
    roster.listMainHeroesDB[mainHeroID] = row;
    store->listMainHeroes.push_back(row);
    roster.listMainCharacter.listCharacters.push_back(model);
    store->SaveMainHeroes(row);
    quorvel::shell::GameNotifiManager::GetInstance()->changeHero = true;
    Services().gatherQuestChanged();
}

// The stored row, found by counterID, decides what can be sold; itemSell is the caller's model and
// is lowered alongside it. With no such row, neither changes.
void GameItemManager::SellItem(data::ItemModel& itemSell, int amount) {
    auto& roster = Roster();
    auto it = roster.listAllItemsDB.find(itemSell.counterID);
    if (it == roster.listAllItemsDB.end() || !it->second) return;
    auto& row = it->second;
    // The row is already empty, so the caller's model is brought to 0 and nothing is saved.
    if (row->numb == 0) {
        itemSell.numb = 0;
        return;
    }
    // A negative amount counts as 0, so a sale can never add pieces. Selling 8 from a stack of 5
    // gives -3, which is raised to 0.
    const int sold = std::max(amount, 0);
    row->numb = std::max(0, ClampedAdd(row->numb, -sold));
    itemSell.numb = std::max(0, ClampedAdd(itemSell.numb, -sold));
    data::PlayerManager::GetInstance()->SaveItems(row);
    quorvel::shell::GameNotifiManager::GetInstance()->changeItem = true;
    Services().reloadItemList();
}

}  // namespace quorvel::rewards
