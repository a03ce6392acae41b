/*
 * Scans the level list from the front and skips null entries; a zone without entries counts as 0,
 * and duplicate entries are each counted.
 */
#include "data/LevelSaveModel.h"

namespace quorvel::data {

std::shared_ptr<LevelSaveModel> ListLevelSave::GetLevel(int zone, int level) const {
    for (const auto& entry : listLevelSaveModel) {
        if (entry && entry->zoneID == zone && entry->id == level) return entry;
    }
    return nullptr;
}

int ListLevelSave::GetLevelInZone(int zone) const {
    int count = 0;
    for (const auto& entry : listLevelSaveModel) {
        if (entry && entry->zoneID == zone) ++count;
    }
    return count;
}

}  // namespace quorvel::data
