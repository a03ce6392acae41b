/*
 * Turns a list of points into one textured band of triangles. `DrawnPoints` applies the anchors
 * and then the lightning offsets, `Tiles` cuts the measured length wherever the texture wraps, and
 * `Draw` walks those spans and the path segments together, so that each quad lies in one span and
 * one segment. Lengths are xy distances in the line's own units; canvas pixels come in only when
 * the corners are made. `Update` scrolls the texture and renews the random offsets in `jag_`,
 * which stay put between updates so that `Length` and `Draw` see the same path.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Bounds the work in `Tiles` when a tiny `tileLength` meets a long line; the line ends at the last
// span that fits.
constexpr size_t kMaxSpans = 4096;

// Works on a copy, so `positions` keeps its own end points while anchors override them.
std::vector<Vector3> Anchored(const LineRenderer& line) {
    std::vector<Vector3> pts = line.positions;
    if (GameObject* a = line.startAnchor.get()) {
        if (pts.empty()) pts.push_back({});
        pts.front() = a->transform().position();
    }
    if (GameObject* b = line.endAnchor.get()) {
        // The end needs a slot of its own: with a single point, `back()` would be the start and
        // the anchor would overwrite it.
        if (pts.size() < 2) pts.resize(2, pts.empty() ? Vector3{} : pts.front());
        pts.back() = b->transform().position();
    }
    return pts;
}

float PathLength(const std::vector<Vector3>& pts) {
    float len = 0;
    for (size_t i = 1; i < pts.size(); ++i) len += (pts[i] - pts[i - 1]).xy().Length();
    return len;
}

}  // namespace

std::vector<LineRenderer::Span> LineRenderer::Tiles(float length, float repeats, float offset) {
    std::vector<Span> out;
    // The negated tests also turn away NaN, which `length <= 0` would let through.
    if (!(length > 0) || !(repeats > 0) || !std::isfinite(length) || !std::isfinite(repeats)) return out;
    // Only the fraction of the offset counts, so -0.25 starts at 0.75. Length 10, 2.5 repeats and
    // offset 0.25 run from u 0.25 to 2.75 and give the spans 0-3, 3-7 and 7-10.
    const double start = static_cast<double>(offset) - std::floor(static_cast<double>(offset));
    const double end = start + repeats;
    double u = start;
    while (u < end - 1e-9 && out.size() < kMaxSpans) {
        const double next = std::min(std::floor(u) + 1.0, end);
        const double base = std::floor(u);
        Span s;
        s.from = static_cast<float>((u - start) / repeats * length);
        s.to = static_cast<float>((next - start) / repeats * length);
        s.u0 = static_cast<float>(u - base);
        // Measured from the same base as `u0`, so a full repeat ends at 1 instead of wrapping to
        // 0.
        s.u1 = static_cast<float>(next - base);
        out.push_back(s);
        u = next;
    }
    return out;
}

std::vector<Vector3> LineRenderer::DrawnPoints() const {
    std::vector<Vector3> pts = Anchored(*this);
    if (lightningSegments < 2 || pts.size() < 2) return pts;
    // Lightning uses just the two ends; points between them are dropped.
    const Vector3 a = pts.front(), b = pts.back();
    const Vector2 d = (b - a).xy();
    const float len = d.Length();
    if (len <= 0) return pts;
    const Vector2 n{-d.y / len, d.x / len};
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(lightningSegments) + 1);
    for (int i = 0; i <= lightningSegments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(lightningSegments);
        Vector3 p = a + (b - a) * t;
        // The ends stay fixed and inner point i takes offset i - 1. The size test leaves points on
        // the straight path while `jag_` is still too short, as before the first `Update`.
        if (i > 0 && i < lightningSegments && static_cast<size_t>(i - 1) < jag_.size()) {
            const float side = jag_[static_cast<size_t>(i - 1)].x * lightningAmplitude;
            p.x += n.x * side;
            p.y += n.y * side;
        }
        out.push_back(p);
    }
    return out;
}

float LineRenderer::Length() const { return PathLength(DrawnPoints()); }

// Offsets are stored as fractions of the amplitude, so a changed `lightningAmplitude` shows
// without new random numbers.
void LineRenderer::Jag() {
    std::uniform_real_distribution<float> side(-1.0f, 1.0f);
    jag_.resize(lightningSegments > 1 ? static_cast<size_t>(lightningSegments - 1) : 0);
    for (auto& j : jag_) j = {side(rng_), 0};
}

void LineRenderer::Update() {
    const float dt = Time::deltaTime();
    if (scrollSpeed != 0) {
        textureOffset += scrollSpeed * dt;
        // Wrapping into one repeat looks the same and keeps float precision over a long run.
        textureOffset -= std::floor(textureOffset);
    }
    if (lightningSegments > 1) {
        jagClock_ -= dt;
        // The size test renews the offsets at once when `lightningSegments` changes, without
        // waiting for the clock.
        if (jagClock_ <= 0 || jag_.size() != static_cast<size_t>(lightningSegments - 1)) {
            Jag();
            jagClock_ = lightningInterval;
        }
    }
}

void LineRenderer::Draw(RenderBackend& backend, const View& view) {
    const std::vector<Vector3> pts = DrawnPoints();
    if (pts.size() < 2 || color.a == 0) return;
    const float total = PathLength(pts);
    const float repeats = tileLength > 0 ? total / tileLength : textureScale;
    const std::vector<Span> spans = Tiles(total, repeats, textureOffset);
    if (spans.empty()) return;
    const float ppu = view.camera ? view.pixelsPerUnit : 1.0f;
    const float halfPx = width * ppu * 0.5f;
    if (halfPx <= 0) return;
    Texture* tex = file.empty() ? nullptr : texture_.Get(backend, file, {0, halfPx * 2});
    // A null texture means a solid band to the backend, so a texture that failed to load must stop
    // here.
    if (!file.empty() && !tex) return;

    std::vector<RenderVertex> verts;
    verts.reserve(spans.size() * 6 + pts.size() * 6);
    // Walks the segments, cutting every span at segment joints.
    size_t seg = 1;
    // `seg` and `segStart` carry over from span to span, which works because `Tiles` returns spans
    // in order along the line.
    float segStart = 0;
    auto segLen = [&](size_t i) { return (pts[i] - pts[i - 1]).xy().Length(); };
    // `from` and `to` are distances from the start of segment i. Dividing them by its unscaled
    // length gives fractions that hold on the canvas at any camera scale.
    auto emit = [&](size_t i, float from, float to, float u0, float u1) {
        const Vector2 a = view.ToCanvas(pts[i - 1].xy()), b = view.ToCanvas(pts[i].xy());
        const Vector2 d = b - a;
        const float len = d.Length();
        if (len <= 0) return;
        const float worldLen = segLen(i);
        const Vector2 dir = d * (1.0f / len);
        const Vector2 n{-dir.y * halfPx, dir.x * halfPx};
        const Vector2 p0 = a + d * (from / worldLen), p1 = a + d * (to / worldLen);
        const RenderVertex v00{p0 - n, color, {u0, 0}}, v01{p0 + n, color, {u0, 1}};
        const RenderVertex v10{p1 - n, color, {u1, 0}}, v11{p1 + n, color, {u1, 1}};
        verts.insert(verts.end(), {v00, v10, v11, v00, v11, v01});
    };
    // With segments of 4 and 6, the span 3-7 becomes 3-4 on the first and 0-3 on the second, with
    // u split at a quarter of the span.
    for (const Span& s : spans) {
        float from = s.from;
        while (seg < pts.size() && from < s.to - 1e-6f) {
            const float len = segLen(seg);
            const float segEnd = segStart + len;
            const float to = std::min(s.to, segEnd);
            const float f0 = s.u0 + (s.u1 - s.u0) * ((from - s.from) / std::max(s.to - s.from, 1e-6f));
            const float f1 = s.u0 + (s.u1 - s.u0) * ((to - s.from) / std::max(s.to - s.from, 1e-6f));
            if (to > from) emit(seg, from - segStart, to - segStart, f0, f1);
            from = to;
            // Moves on at the joint; a zero-length segment from a repeated point also passes
            // through here without a quad.
            if (to >= segEnd - 1e-6f) {
                segStart = segEnd;
                ++seg;
            }
        }
    }
    if (!verts.empty()) backend.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()));
}

}  // namespace engine
