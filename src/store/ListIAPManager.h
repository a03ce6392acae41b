#pragma once
// The store catalogue of the run, loaded once from "data/IAPConfig", and its
// lookups. Pack-id ranges:
//   1-9       gem bundles of the gem shop (7 removes the ads)
//   20-29     starter packs (20 is the starter pack proper)
//   30-39     bonus packs in rotation (34, 36, 37: hero packs of main heroes 3, 4, 2)
//   40-59     special packs (40-42 epic, 43-45 legendary packs of main heroes 1-3)
//   100       the VIP subscription
//   201-209   ally packs: three copies of ally packID - 200
//   300-399   daily sale-off packs, from 300 without gaps
//   4002      the season pass; 4004-4006 its pass levels; 4010 the lantern bundle
// Lookups return pointers into the loaded catalogue (never copies), or null.
#include <string>
#include <vector>

#include "shell/GameSession.h"
#include "store/InAppModel.h"

namespace quorvel::store {

class ListIAPManager {
public:
    static constexpr const char* kResource = "data/IAPConfig";

    ListInAppIAPSave listInAppIAP;

    // Loads the catalogue on first use.
    static ListIAPManager* GetInstance();
    // A manager over a given catalogue (tests).
    static ListIAPManager* Install(ListInAppIAPSave catalogue);

    ListInAppIAPSave& GetListInAppIAPSave() { return listInAppIAP; }
    InAppModel* GetInAppModelWithPackID(int packID);
    InAppModel* GetInAppModelWithProductID(const std::string& productID);
    // Pack 20, cached once found.
    InAppModel* GetStartPack();
    // 30 <= id < 40, 40 <= id < 60, 300 <= id < 400; each built once and kept.
    // The bonus list is shared: the pack popup removes owned heroes' packs from it.
    std::vector<InAppModel*>& GetlistBonusPack();
    std::vector<InAppModel*>& GetListSpecialPack();
    std::vector<InAppModel*>& GetListSaleOffPack();
    // The bonus-list entry at `numbOpen` modulo the list's length; null for an empty list.
    InAppModel* GetBonusPackNumbOpen(int numbOpen);
    // The special-list entry with that pack id.
    InAppModel* GetBonusPack(int packID);

private:
    std::vector<InAppModel*>& Range(std::vector<InAppModel*>& cache, bool& built, int from, int to);
    InAppModel* _startPack = nullptr;
    std::vector<InAppModel*> listBonusPack, listSpecialPack, listSaleOffPack;
    bool bonusBuilt_ = false, specialBuilt_ = false, saleOffBuilt_ = false;
};

}  // namespace quorvel::store
