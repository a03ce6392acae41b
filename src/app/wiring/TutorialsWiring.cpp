#include "app/Wiring.h"

namespace quorvel::app {

void WireTutorials() {}

}  // namespace quorvel::app
