#include "app/Wiring.h"

namespace quorvel::app {

void WireQuests() {}

}  // namespace quorvel::app
