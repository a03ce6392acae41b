/*
 * Start() reads four placed objects, samples a curve through MakeCurve() and gives the points to a
 * line renderer on a new child object. Later moves of the placed objects don't change the curve.
 */
#include "shell/DemoCurve.h"

#include "engine/render/LineRenderer.h"

namespace quorvel::shell {
using namespace engine;

std::vector<Vector3> DemoCurve::MakeCurve(Vector3 a0, Vector3 c0, Vector3 a1, Vector3 c1, int segments) {
    std::vector<Vector3> out;
    if (segments < 1) segments = 1;
    out.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments), u = 1 - t;
        // The weights sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, anchors outermost.
        const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        out.push_back({b0 * a0.x + b1 * c0.x + b2 * c1.x + b3 * a1.x, b0 * a0.y + b1 * c0.y + b2 * c1.y + b3 * a1.y,
                       b0 * a0.z + b1 * c0.z + b2 * c1.z + b3 * a1.z});
    }
    return out;
}

void DemoCurve::Start() {
    if (_rectPoints.size() < 4) return;
    Vector3 p[4];
    for (int i = 0; i < 4; ++i) {
        GameObject* g = _rectPoints[static_cast<size_t>(i)].get();
        // One missing point cancels the curve before any child object is created.
        if (!g) return;
        p[i] = g->transform().position();
    }
    GameObject* curve = GameObject::Create("Curve", gameObject());
    auto* line = curve->AddComponent<LineRenderer>();
    line->file = lineTex;
    line->color = color;
    line->width = width;
    line->positions = MakeCurve(p[0], p[1], p[2], p[3], segments);
}

}  // namespace quorvel::shell
