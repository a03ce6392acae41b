/*
 * Adds a stat block to a live one and subtracts it when its time is up, keeping the block so that
 * exactly what was added is taken off.
 */
#include "heroes/buffs/TimedStatBlock.h"

namespace quorvel::heroes {

void TimedStatBlock::Apply(engine::Component& owner, HeroDataModel& live, std::shared_ptr<HeroDataModel> next,
                           std::function<void(Change)> changed) {
    if (!next) return;
    // The old timer stops before the subtraction below, or it would subtract the block a second
    // time.
    handle_.Stop();
    if (active) {
        live.ReduceFromOther(*block);
        active = false;
    }
    block = next;
    handle_ = owner.StartCoroutine(Run(live, std::move(next), std::move(changed)));
}

engine::Routine TimedStatBlock::Run(HeroDataModel& live, std::shared_ptr<HeroDataModel> next,
                                    std::function<void(Change)> changed) {
    live.AdditionFromOther(*next);
    active = true;
    if (changed) changed(Change::Applied);
    co_await engine::WaitSeconds(next->duration);
    live.ReduceFromOther(*block);
    active = false;
    if (changed) changed(Change::Removed);
}

}  // namespace quorvel::heroes
