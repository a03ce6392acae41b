#pragma once
// A smooth world-space line through the points placed among its object's
// children, redrawn only when a point moves.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/LineRenderer.h"

namespace quorvel::shell {

// Marks one point of a curved line.
class CurvedLinePoint : public engine::Component {
public:
    bool showGizmo = true;
    float gizmoSize = 0.1f;
};

class CurvedLineRenderer : public engine::Component {
public:
    std::string _normalTexture;
    std::string _highlightTexture;
    bool _highlight = false;
    float lineSegmentSize = 0.15f;
    float lineWidth = 0.1f;
    std::vector<engine::Ref<CurvedLinePoint>> linePoints;
    std::vector<engine::Vector3> linePositions, linePositionsOld;
    engine::Ref<engine::LineRenderer> myLine;

    void UpdateLine();
    // The same, but only until the line has been set up once.
    void UpdateLine2();
    void SetLineState(bool highlight);
    // Times the line was smoothed and handed to the renderer.
    int redraws() const { return redraws_; }

    // Smooths `points` with even tangents (each coordinate a cubic Hermite
    // curve over 0..n-1), adding (distance / segmentSize) - 1 points between
    // each pair.
    static std::vector<engine::Vector3> SmoothLine(const std::vector<engine::Vector3>& points, float segmentSize);

private:
    bool _isInited = false;
    bool setUp_ = false;
    int redraws_ = 0;
};

}  // namespace quorvel::shell
