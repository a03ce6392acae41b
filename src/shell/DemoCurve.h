#pragma once
// A cubic Bézier curve through four placed points (anchor, control, anchor,
// control), drawn once at start.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Color.h"

namespace quorvel::shell {

class DemoCurve : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _rectPoints;
    int segments = 25;
    std::string lineTex;
    engine::Color color{255, 216, 88, 255};
    float width = 0.08f;

    // The cubic Bézier from anchor a0 (control c0) to anchor a1 (control c1),
    // in `segments` pieces: segments + 1 points.
    static std::vector<engine::Vector3> MakeCurve(engine::Vector3 a0, engine::Vector3 c0, engine::Vector3 a1,
                                                  engine::Vector3 c1, int segments);

protected:
    void Start() override;
};

}  // namespace quorvel::shell
