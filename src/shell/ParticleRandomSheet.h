#pragma once
// Picks the start frame of a particle effect's 64-frame sheet by id. The
// effect reads `startFrame` (a fraction of the sheet) when it draws.
#include "engine/Component.h"

namespace quorvel::shell {

class ParticleRandomSheet : public engine::Component {
public:
    static constexpr int kFrames = 64;
    float startFrame = 0;

    void SetTexturebyId(int id) { startFrame = static_cast<float>(id) / kFrames; }
};

}  // namespace quorvel::shell
