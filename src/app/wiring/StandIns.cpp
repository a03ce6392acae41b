/*
 * Logs a missing screen once a run: insert reports whether the name is new to the static set.
 */
#include "app/wiring/StandIns.h"

#include <set>

#include "engine/Log.h"

namespace quorvel::app {

void ScreenNotBuiltYet(const std::string& screen, const std::string& instead) {
    static std::set<std::string> told;
    if (!told.insert(screen).second) return;
    engine::Log::Warning("Not built yet: " + screen + " (" + instead + ")");
}

}  // namespace quorvel::app
