/*
 * Tracks the living slots so that start-up wiring can be inspected or emptied as a whole.
 * Constructors append to one shared list, destructors remove from it, and the queries walk it in
 * construction order.
 */
#include "engine/ServiceSlot.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
std::vector<ServiceSlotBase*>& Registry() {
    // Built during the first slot's construction, so global slots can register in any order and
    // the list outlives them.
    static std::vector<ServiceSlotBase*> slots;
    return slots;
}
}  // namespace

ServiceSlotBase::ServiceSlotBase(std::string name) : name_(std::move(name)) { Registry().push_back(this); }

ServiceSlotBase::~ServiceSlotBase() {
    auto& slots = Registry();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

void ServiceSlotBase::ReportEmptyCall() const {
    if (reported_) return;
    // clear() does not reset this, so a slot emptied again stays quiet.
    reported_ = true;
    const std::string line = "Service slot '" + name_ + "' is empty: nothing filled it at start-up";
#ifdef NDEBUG
    Log::Warning(line);
#else
    Log::Error(line);
#endif
}

std::vector<ServiceSlotBase*> ServiceSlots::All() { return Registry(); }

std::vector<std::string> ServiceSlots::Empty() {
    std::vector<std::string> names;
    for (const ServiceSlotBase* slot : Registry()) {
        if (!slot->filled()) names.push_back(slot->name());
    }
    return names;
}

std::vector<std::string> ServiceSlots::FilledTwice() {
    std::vector<std::string> names;
    for (const ServiceSlotBase* slot : Registry()) {
        if (slot->fills() > 1) names.push_back(slot->name());
    }
    return names;
}

void ServiceSlots::ClearAll() {
    for (ServiceSlotBase* slot : Registry()) slot->clear();
}

}  // namespace engine
