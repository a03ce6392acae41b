/*
 * Keeps one process-wide list of layer names and turns a name into its draw position by a linear
 * search. Setting the list also forgets which unknown names were reported and raises the version,
 * so a caller that stored a position can tell that it must look it up again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

std::vector<std::string> DefaultNames() { return {"Background", "Default", "Enemy", "Hero", "Effect", "UI", "Cover"}; }

struct State {
    std::vector<std::string> names = DefaultNames();
    std::set<std::string, std::less<>> warned;
    uint64_t version = 1;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Shared().names; }

void SortingLayers::Set(std::vector<std::string> names) {
    Shared().names = names.empty() ? DefaultNames() : std::move(names);
    Shared().warned.clear();
    ++Shared().version;
}

uint64_t SortingLayers::Version() { return Shared().version; }

void SortingLayers::Reset() { Set({}); }

bool SortingLayers::Exists(std::string_view name) {
    const auto& n = Shared().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    State& s = Shared();
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    // insert yields true only for a name not yet recorded, so repeated lookups stay quiet until
    // Set clears the record.
    if (s.warned.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\", drawn as \"Default\"");
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == "Default") return static_cast<int>(i);
    return 0;
}

}  // namespace engine
