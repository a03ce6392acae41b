#pragma once
// The fills of slots whose screen a later piece of work builds: they open
// what stands in for the screen today and say, once a run, which screen is
// missing, so it is found rather than silent.
#include <string>

namespace quorvel::app {

// One warning line a run per screen: "Not built yet: <screen> (<what happens instead>)".
void ScreenNotBuiltYet(const std::string& screen, const std::string& instead);

}  // namespace quorvel::app
