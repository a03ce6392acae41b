/*
 * Draws a smooth line through marker points found on the object and below it. The first
 * UpdateLine() collects the points and finds the renderer; each call then reads their positions,
 * compares them with the last drawn ones and runs SmoothLine() only on a change. SetLineState()
 * swaps the texture without rebuilding the curve.
 */
#include "shell/CurvedLineRenderer.h"

#include <cmath>
#include <functional>

#include "engine/GameObject.h"

using namespace engine;

namespace quorvel::shell {

namespace {

// Walks depth first, an object's own points before its children's; this hierarchy order is the
// order the line runs in.
void CollectPoints(GameObject* g, std::vector<Ref<CurvedLinePoint>>& out) {
    for (auto* p : g->GetComponents<CurvedLinePoint>()) out.emplace_back(p);
    for (const auto& child : g->children()) CollectPoints(child.get(), out);
}

float Distance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

std::vector<Vector3> CurvedLineRenderer::SmoothLine(const std::vector<Vector3>& pts, float segmentSize) {
    const size_t n = pts.size();
    if (n < 2 || segmentSize <= 0) return pts;
    // Tangents per key: one-sided at the ends, the mean of both slopes inside.
    std::vector<Vector3> tangent(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& prev = pts[i == 0 ? 0 : i - 1];
        const Vector3& next = pts[i + 1 < n ? i + 1 : n - 1];
        // At an end the missing neighbour is the point itself, so the difference spans one key,
        // and two inside. For x = 0, 1, 4 the tangents are 1, 2, 3.
        const float span = (i == 0 || i + 1 == n) ? 1.0f : 2.0f;
        tangent[i] = {(next.x - prev.x) / span, (next.y - prev.y) / span, (next.z - prev.z) / span};
    }
    auto hermite = [&](size_t i, float t) {
        const float t2 = t * t, t3 = t2 * t;
        const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        const Vector3 &p0 = pts[i], &p1 = pts[i + 1], &m0 = tangent[i], &m1 = tangent[i + 1];
        return Vector3{h00 * p0.x + h10 * m0.x + h01 * p1.x + h11 * m1.x,
                       h00 * p0.y + h10 * m0.y + h01 * p1.y + h11 * m1.y,
                       h00 * p0.z + h10 * m0.z + h01 * p1.z + h11 * m1.z};
    };
    std::vector<Vector3> out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(pts[i]);
        if (i + 1 >= n) break;
        // The quotient is cut to a whole number: distance 1 at size 0.15 gives 6 segments, hence 5
        // added points. Pairs closer than two segment sizes get none.
        const int segments = static_cast<int>(Distance(pts[i], pts[i + 1]) / segmentSize);
        for (int s = 1; s < segments; ++s)
            out.push_back(hermite(i, static_cast<float>(s) / static_cast<float>(segments)));
    }
    return out;
}

void CurvedLineRenderer::SetLineState(bool highlight) {
    if (!myLine) myLine = Ref<LineRenderer>(GetComponent<LineRenderer>());
    _highlight = highlight;
    if (auto* line = myLine.get()) line->file = highlight ? _highlightTexture : _normalTexture;
}

void CurvedLineRenderer::UpdateLine() {
    if (!_isInited) {
        linePoints.clear();
        CollectPoints(gameObject(), linePoints);
        linePositions.assign(linePoints.size(), Vector3{});
        // Far-off old positions make every point count as moved, which forces the first draw.
        linePositionsOld.assign(linePoints.size(), Vector3{1e30f, 1e30f, 1e30f});
        _isInited = true;
        // This also looks up myLine, which the redraw below needs.
        SetLineState(_highlight);
    }
    // A point that has been destroyed keeps its last known position, so the line holds its shape.
    for (size_t i = 0; i < linePoints.size(); ++i)
        if (auto* p = linePoints[i].get()) linePositions[i] = p->transform().position();
    for (size_t i = 0; i < linePositions.size(); ++i) {
        if (Distance(linePositions[i], linePositionsOld[i]) > 0.00001f) {
            if (auto* line = myLine.get()) {
                line->positions = SmoothLine(linePositions, lineSegmentSize);
                line->width = lineWidth;
            }
            linePositionsOld = linePositions;
            ++redraws_;
            // One moved point rebuilds the whole line, so looking further would only repeat the
            // work.
            break;
        }
    }
    setUp_ = true;
}

void CurvedLineRenderer::UpdateLine2() {
    if (!setUp_) UpdateLine();
}

}  // namespace quorvel::shell
