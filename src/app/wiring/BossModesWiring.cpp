#include "app/Wiring.h"

namespace quorvel::app {

void WireBossModes() {}

}  // namespace quorvel::app
