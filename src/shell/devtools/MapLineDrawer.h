#pragma once
// The curve editor: a chain of cubic Bézier curves in screen points, each
// four points of the control polygon (anchor, control, anchor, control),
// drawn as a line through the camera.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"

namespace Quorvel::Base {

class MapLineDrawer : public engine::Component {
public:
    static MapLineDrawer* Instance() { return instance_.get(); }
    engine::Color lineColor{255, 255, 255, 255};
    engine::Color dottedLineColor{255, 235, 4, 255};
    int segments = 60;
    int numberOfCurves = 1;
    bool useDottedLine = false;
    float screenWidth = 1080, screenHeight = 1920;
    std::vector<engine::Vector2> listPoints;  // the control polygon
    std::vector<engine::Vector2> curve;       // the drawn curve, curves x (segments + 1) points

    void Draw();
    // Adds a curve that joins the last smoothly; false once the points would pass 16,380.
    bool AddPoint();
    // Remakes every curve with `segments`; false when segments × curves × 4 > 65,534.
    bool ChangeSegments(int newSegments);
    void SetLine(bool dotted);
    // Moves polygon point `objectNumber` (an anchor drags its control and
    // the next curve's copies along) and remakes the curves it touches.
    void UpdateLine(int objectNumber, engine::Vector2 position);

protected:
    void Start() override;

private:
    void MakeCurve(int index);
    void Redraw();
    engine::Ref<engine::LineRenderer> line_, control_;
    static inline engine::Ref<MapLineDrawer> instance_;
};

}  // namespace Quorvel::Base
