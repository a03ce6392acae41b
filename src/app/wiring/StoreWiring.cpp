#include "app/Wiring.h"

namespace quorvel::app {

void WireStore() {}

}  // namespace quorvel::app
