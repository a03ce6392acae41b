#include "app/Wiring.h"

namespace quorvel::app {

void WireOnline() {}

}  // namespace quorvel::app
