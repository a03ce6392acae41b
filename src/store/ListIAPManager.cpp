/*
 * Holds the pack catalogue of the session and finds packs in it by id, product or id range. The
 * first GetInstance call registers a manager and loads the file; later calls return that manager.
 * Lookups hand out pointers into the catalogue's vector, so it must not grow, shrink or be
 * reordered once they are in use.
 */
#include "store/ListIAPManager.h"

#include "data/FileUtils.h"

namespace quorvel::store {

ListIAPManager* ListIAPManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<ListIAPManager>()) return found;
    auto manager = std::make_shared<ListIAPManager>();
    shell::GameSession::Current().Set(manager);
    manager->listInAppIAP = data::FileUtils::LoadJsonFile<ListInAppIAPSave>(kResource);
    return manager.get();
}

ListIAPManager* ListIAPManager::Install(ListInAppIAPSave catalogue) {
    // A new manager starts with empty caches, so no list built from the former catalogue carries
    // over.
    auto manager = std::make_shared<ListIAPManager>();
    manager->listInAppIAP = std::move(catalogue);
    shell::GameSession::Current().Set(manager);
    return manager.get();
}

InAppModel* ListIAPManager::GetInAppModelWithPackID(int packID) {
    for (InAppModel& pack : listInAppIAP.listInAppModel)
        if (pack.packID == packID) return &pack;
    return nullptr;
}

InAppModel* ListIAPManager::GetInAppModelWithProductID(const std::string& productID) {
    for (InAppModel& pack : listInAppIAP.listInAppModel)
        if (pack.storePackName == productID) return &pack;
    return nullptr;
}

InAppModel* ListIAPManager::GetStartPack() {
    // Only a hit is kept; while pack 20 is missing, each call searches again.
    if (!_startPack) _startPack = GetInAppModelWithPackID(20);
    return _startPack;
}

std::vector<InAppModel*>& ListIAPManager::Range(std::vector<InAppModel*>& cache, bool& built, int from, int to) {
    // A flag marks the list as built, not its size: packs that were removed from the shared list
    // would otherwise return once it became empty.
    if (built) return cache;
    built = true;
    // The upper bound is excluded, so 30 and 40 select ids 30 to 39.
    for (InAppModel& pack : listInAppIAP.listInAppModel)
        if (pack.packID >= from && pack.packID < to) cache.push_back(&pack);
    return cache;
}

std::vector<InAppModel*>& ListIAPManager::GetlistBonusPack() { return Range(listBonusPack, bonusBuilt_, 30, 40); }
std::vector<InAppModel*>& ListIAPManager::GetListSpecialPack() { return Range(listSpecialPack, specialBuilt_, 40, 60); }
std::vector<InAppModel*>& ListIAPManager::GetListSaleOffPack() {
    return Range(listSaleOffPack, saleOffBuilt_, 300, 400);
}

InAppModel* ListIAPManager::GetBonusPackNumbOpen(int numbOpen) {
    auto& list = GetlistBonusPack();
    if (list.empty()) return nullptr;
    const int n = static_cast<int>(list.size());
    // With 5 packs, 7 gives index 2 and -1 gives index 4. Removing packs from the list changes
    // which one a number selects.
    return list[static_cast<size_t>(((numbOpen % n) + n) % n)];
}

InAppModel* ListIAPManager::GetBonusPack(int packID) {
    // Searches ids 40 to 59 only; a rotation pack such as 34 gives null here.
    for (InAppModel* pack : GetListSpecialPack())
        if (pack->packID == packID) return pack;
    return nullptr;
}

}  // namespace quorvel::store
