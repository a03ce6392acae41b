#pragma once
// The curve editor: a chain of cubic Bézier curves in screen points (canvas
// pixels, y down), each four points of the control polygon (anchor, control,
// anchor, control), drawn as a line through the camera. With a handle layer
// (a UI element over the whole screen) every anchor and control shown gets a
// handle that drags its point.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "shell/devtools/MapLineHandle.h"

namespace quorvel::shell {

class MapLineDrawer : public engine::Component {
public:
    static MapLineDrawer* GetInstance() { return engine::SceneInstance<MapLineDrawer>::Get(); }
    engine::Color lineColor{255, 255, 255, 255};
    engine::Color dottedLineColor{255, 235, 4, 255};
    int segments = 60;
    int numberOfCurves = 1;
    bool useDottedLine = false;
    float screenWidth = 1080, screenHeight = 1920;
    std::vector<engine::Vector2> listPoints;  // the control polygon
    std::vector<engine::Vector2> curve;       // the drawn curve, curves x (segments + 1) points
    engine::Ref<engine::GameObject> handleLayer;
    // The handles by polygon point (null where a point has none: the copy of
    // an inner anchor that starts the next curve).
    std::vector<engine::Ref<MapLineHandle>> handles;

    void Draw();
    // Adds a curve that joins the last smoothly; false once the points would pass 16,380.
    bool AddPoint();
    // Remakes every curve with `segments`; false when segments × curves × 4 > 65,534.
    bool ChangeSegments(int newSegments);
    void SetLine(bool dotted);
    // Moves polygon point `objectNumber` (an anchor drags its control and
    // the next curve's copies along) and remakes the curves it touches.
    void UpdateLine(int objectNumber, engine::Vector2 position);

    // Where a polygon point's handle stands in its layer (reference pixels from the top-left).
    engine::Vector2 HandlePosition(int objectNumber) const;

protected:
    void Start() override;
    void Update() override;

private:
    void MakeCurve(int index);
    void Redraw();
    MapLineHandle* MakeHandle(int objectNumber);
    void PlaceHandles();
    float HandleScale() const;
    float drawnWidth_ = 0;  // the screen width the handles were placed for
    engine::Ref<engine::LineRenderer> line_, control_;
};

}  // namespace quorvel::shell
