/*
 * Holds the two pack rotation rows for the session and moves their windows. GetInstance registers
 * the manager, gives it the player store's data service and loads the rows; WindowStart then
 * reports the time left and, once a window has run out, opens the next through NextWindow, which
 * saves the row.
 */
#include "store/BonusPackManager.h"

#include "data/PlayerManager.h"
#include "store/StoreTime.h"

namespace quorvel::store {

BonusPackManager* BonusPackManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<BonusPackManager>()) return found;
    auto manager = std::make_shared<BonusPackManager>();
    shell::GameSession::Current().Set(manager);
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) manager->ds = store->ds;
    manager->GetlistBonuspackDBModel();
    return manager.get();
}

void BonusPackManager::GetlistBonuspackDBModel() {
    // A set startPack marks the rows as loaded, so further calls keep the shared rows that others
    // may hold.
    if (startPack) return;
    if (ds) {
        for (auto& row : ds->GetAll<data::BonusPackDBModel>()) {
            auto held = std::make_shared<data::BonusPackDBModel>(row);
            // Any id other than 1 lands in bonusPack; with several such rows the last one read
            // stays.
            if (row.id == 1)
                startPack = held;
            else
                bonusPack = held;
        }
    }
    // A save without its rotation rows keeps them in memory (saved on change).
    if (!startPack) {
        startPack = std::make_shared<data::BonusPackDBModel>();
        startPack->id = 1;
    }
    if (!bonusPack) {
        bonusPack = std::make_shared<data::BonusPackDBModel>();
        bonusPack->id = 2;
    }
}

void BonusPackManager::SaveBonusPackDBModel(const data::BonusPackDBModel& row) {
    if (!ds) return;
    data::BonusPackDBModel copy = row;
    ds->Update(copy, std::function<bool(const data::BonusPackDBModel&)>(
                         [id = row.id](const data::BonusPackDBModel& stored) { return stored.id == id; }));
}

void BonusPackManager::NextWindow(data::BonusPackDBModel& row, bool save) {
    row.timeOpen = StoreTime::NowText();
    row.numbOpen += 1;
    if (save) SaveBonusPackDBModel(row);
}

float BonusPackManager::WindowStart(data::BonusPackDBModel& row, float first, float later, bool* ended) {
    if (ended) *ended = false;
    if (!row.timeOpen || row.timeOpen->empty()) {
        row.timeOpen = StoreTime::NowText();
        row.numbOpen = 0;
        SaveBonusPackDBModel(row);
    }
    const float window = row.numbOpen == 0 ? first : later;
    const auto since = StoreTime::SecondsSince(*row.timeOpen);
    // With first 3600 and later 1800, a row at numbOpen 0 opened 4000 seconds ago has -400 left:
    // numbOpen becomes 1 and the call returns 1800.
    const float left = since ? window - static_cast<float>(*since) : 0;
    if (!since || left <= 0) {
        NextWindow(row, true);
        if (ended) *ended = true;
        return later;
    }
    return left;
}

}  // namespace quorvel::store
