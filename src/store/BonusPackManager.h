#pragma once
// The pack rotations: one stored row per rotating offer (id 1 the starter
// packs, the other the bonus packs), with the start of its current window
// and how many windows it opened. The pack lists and the shop's feature box
// move the windows; the rows keep them across runs.
#include <memory>
#include <optional>
#include <string>

#include "data/BonusPackDBModel.h"
#include "data/DataService.h"
#include "engine/DateTime.h"
#include "shell/GameSession.h"
#include "store/InAppModel.h"

namespace quorvel::store {

class BonusPackManager {
public:
    std::shared_ptr<data::DataService> ds;
    std::shared_ptr<data::BonusPackDBModel> startPack, bonusPack;
    // The pack the special-pack list shows now.
    InAppModel* curBonusModel = nullptr;

    static BonusPackManager* GetInstance();
    void GetlistBonuspackDBModel();
    void SaveBonusPackDBModel(const data::BonusPackDBModel& row);

    // Seconds left in a row's window for a window of `first` seconds the
    // first time and `later` seconds after; a window that ran out (or whose
    // start does not read) starts anew: timeOpen now, numbOpen + 1, saved,
    // and `ended` is set. An empty start becomes now with numbOpen 0.
    float WindowStart(data::BonusPackDBModel& row, float first, float later, bool* ended = nullptr);
    // Ends a window now and opens the next (timeOpen now, numbOpen + 1), saved when `save`.
    void NextWindow(data::BonusPackDBModel& row, bool save);
};

}  // namespace quorvel::store
