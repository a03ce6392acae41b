#pragma once
// The path between two level nodes of the zone map: dim dots, and the
// highlighted dots once the way on is open.
#include "engine/Component.h"
#include "engine/Object.h"

namespace quorvel::home {

class MapLineUI : public engine::Component {
public:
    // The highlighted path; when not set, the first child of this object.
    engine::Ref<engine::GameObject> linePass;
    // The dim path drawn while the way is closed.
    engine::Ref<engine::GameObject> lineImage;

    void SetLineState(bool highlight);
};

}  // namespace quorvel::home
