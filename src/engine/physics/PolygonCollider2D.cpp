/*
 * Cuts a polygon's outline into convex pieces, since a Box2D polygon must be convex and by default
 * has at most 8 corners. GetWorldShapes moves the corners to world space before the cut, so a
 * mirroring transform that flips the winding is put right by ConvexPieces. AppendShapeSource gives
 * the untransformed corners as plain numbers.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Twice the signed area, positive for counter-clockwise corners: the default unit square sums four
// terms of 0.5 to 2.
float Area2(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Points on an edge count as inside, so a corner that touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

void PolygonCollider2D::ConvexPieces(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& out) {
    if (outline.size() < 3) return;
    std::vector<Vector2> p = outline;
    if (Area2(p) < 0) std::reverse(p.begin(), p.end());
    // An outline without area, such as corners in one line, gives no pieces.
    if (std::abs(Area2(p)) < 1e-9f) return;
    if (p.size() <= 8 && IsConvex(p)) {
        out.push_back(p);
        return;
    }
    // Ear clipping.
    std::vector<Vector2> rest = p;
    int guard = static_cast<int>(rest.size()) * static_cast<int>(rest.size());
    while (rest.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (size_t i = 0; i < rest.size(); ++i) {
            const size_t ia = (i + rest.size() - 1) % rest.size(), ic = (i + 1) % rest.size();
            Vector2 a = rest[ia], b = rest[i], c = rest[ic];
            // With counter-clockwise corners a positive cross product means b sticks out. A reflex
            // corner cannot be an ear, and a straight one would give a flat triangle.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < rest.size() && empty; ++j)
                if (j != ia && j != i && j != ic && InTriangle(rest[j], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            cut = true;
            break;
        }
        // A full round without an ear ends the clipping; triangles already cut stay in out.
        if (!cut) break;
    }
    if (rest.size() == 3 && Cross(rest[0], rest[1], rest[2]) > 0) out.push_back(rest);
}

void PolygonCollider2D::AppendShapeSource(std::vector<float>& out) const {
    out.push_back(static_cast<float>(points.size()));
    for (const Vector2& p : points) out.insert(out.end(), {p.x, p.y});
}

void PolygonCollider2D::GetWorldShapes(ShapeList& out) const {
    std::vector<Vector2> world;
    world.reserve(points.size());
    for (const Vector2& p : points) world.push_back(ToWorld(p));
    std::vector<std::vector<Vector2>> pieces;
    ConvexPieces(world, pieces);
    for (auto& piece : pieces) out.AddPolygon().points = std::move(piece);
}

}  // namespace engine
