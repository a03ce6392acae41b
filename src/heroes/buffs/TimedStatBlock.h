#pragma once
// A ready-made stat block applied to a hero's live block for the block's own
// duration. A new block replaces the one in force at once, so at most one is
// ever applied; the hero hears of each change to recompute what depends on it.
#include <functional>
#include <memory>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class TimedStatBlock {
public:
    enum class Change { Applied, Removed };

    // The block in force (an empty one before the first).
    std::shared_ptr<HeroDataModel> block = std::make_shared<HeroDataModel>();
    bool active = false;

    // Runs the timer on `owner`'s scaled clock.
    void Apply(engine::Component& owner, HeroDataModel& live, std::shared_ptr<HeroDataModel> next,
               std::function<void(Change)> changed);

private:
    engine::Routine Run(HeroDataModel& live, std::shared_ptr<HeroDataModel> next, std::function<void(Change)> changed);
    engine::RoutineHandle handle_;
};

}  // namespace quorvel::heroes
