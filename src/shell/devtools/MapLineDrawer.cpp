/*
 * Keeps a chain of Bézier curves as a polygon of four points per curve, samples each into its own
 * stretch of `curve`, and draws both through line renderers. Edits follow one path: change
 * listPoints, resample the touched curves with MakeCurve, then Redraw the lines and, where points
 * moved, PlaceHandles. A dragged handle enters through UpdateLine. Neighbouring curves share an
 * anchor that is stored twice, and only the first copy gets a handle, so an edit must keep both
 * copies equal.
 */
#include "shell/devtools/MapLineDrawer.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/DemoCurve.h"
#include "shell/ScreenKit.h"

namespace quorvel::shell {
using namespace engine;

namespace {
constexpr float kHandleSize = 64;
}  // namespace

void MapLineDrawer::Start() {
    engine::SceneInstance<MapLineDrawer>::Publish(this, *this);
    const Vector2 screen = ui::Canvas::ScreenSize();
    screenWidth = screen.x;
    screenHeight = screen.y;
    Draw();
}

void MapLineDrawer::Update() {
    // A new screen size moves every handle (and the line) onto its point.
    if (ui::Canvas::ScreenSize().x != drawnWidth_) {
        Redraw();
        // PlaceHandles also records the new width, which stops this branch from running again next
        // frame.
        PlaceHandles();
    }
}

void MapLineDrawer::Draw() {
    const float w = screenWidth, h = screenHeight;
    listPoints = {{w / 4, h / 4}, {w / 8, h / 2}, {w * 3 / 4, h * 3 / 4}, {w * 7 / 8, h / 2}};
    numberOfCurves = 1;
    curve.assign(static_cast<size_t>(segments + 1), Vector2{});
    MakeCurve(0);
    if (!line_) {
        GameObject* c = GameObject::Create("Curve", gameObject());
        line_ = Ref<LineRenderer>(c->AddComponent<LineRenderer>());
        line_->sortingOrder = 2;
        GameObject* p = GameObject::Create("Control Line", gameObject());
        control_ = Ref<LineRenderer>(p->AddComponent<LineRenderer>());
        control_->sortingOrder = 1;
        control_->color = Color{0, 191, 25, 153};
        control_->width = 0.02f;
    }
    // SetLine also redraws, so the curve must be sampled before this call.
    SetLine(useDottedLine);
    // Two pairs of handles on the first four points, each anchor holding its control.
    for (auto& handle : handles)
        if (MapLineHandle* old = handle.get()) engine::Destroy(old->gameObject());
    handles.assign(listPoints.size(), {});
    for (int n = 0; n < 4; ++n) MakeHandle(n);
    PlaceHandles();
}

// Samples curve i from points 4i to 4i + 3 into the slots starting at i × (segments + 1). With 60
// segments, curve 1 reads points 4 to 7 and fills slots 61 to 121. `curve` must already be large
// enough; an index without four points is skipped.
void MapLineDrawer::MakeCurve(int i) {
    const size_t base = static_cast<size_t>(i) * 4;
    if (base + 3 >= listPoints.size()) return;
    const Vector2 a0 = listPoints[base], c0 = listPoints[base + 1], a1 = listPoints[base + 2],
                  c1 = listPoints[base + 3];
    auto pts = DemoCurve::MakeCurve({a0.x, a0.y, 0}, {c0.x, c0.y, 0}, {a1.x, a1.y, 0}, {c1.x, c1.y, 0}, segments);
    for (int k = 0; k <= segments; ++k)
        curve[static_cast<size_t>(i * (segments + 1) + k)] = {pts[static_cast<size_t>(k)].x,
                                                              pts[static_cast<size_t>(k)].y};
}

bool MapLineDrawer::AddPoint() {
    // Polygon points and samples are counted together, plus the segments of the curve to come: one
    // curve of 60 segments gives 61 + 4 + 60 = 125.
    if (static_cast<int>(curve.size() + listPoints.size()) + segments >= 16380) return false;
    const Vector2 A = listPoints[listPoints.size() - 2], C = listPoints.back();
    const Vector2 prev = listPoints[listPoints.size() - 4];
    // The new end lies a quarter of the last curve's span further on. On a 1080 x 1920 screen the
    // first curve runs from (270, 480) to (810, 1440), so d is (135, 240) and the new end is (945,
    // 1680).
    Vector2 d{(A.x - prev.x) / 4, (A.y - prev.y) / 4};
    Vector2 na{A.x + d.x, A.y + d.y}, nc{C.x + d.x, C.y + d.y};
    if (na.x < 0 || na.y < 0 || na.x > screenWidth || na.y > screenHeight) {
        // An end off the screen is flipped to the other side of A; the control shifts the same
        // way, so its offset from the anchor stays C - A.
        na = {A.x - d.x, A.y - d.y};
        nc = {C.x - d.x, C.y - d.y};
    }
    // The new curve starts at A with C mirrored through A, so both join smoothly.
    listPoints.push_back(A);
    listPoints.push_back({2 * A.x - C.x, 2 * A.y - C.y});
    listPoints.push_back(na);
    listPoints.push_back(nc);
    ++numberOfCurves;
    curve.resize(static_cast<size_t>(numberOfCurves * (segments + 1)));
    MakeCurve(numberOfCurves - 1);
    const int first = static_cast<int>(listPoints.size()) - 4;
    handles.resize(listPoints.size());
    // The loop skips `first`: that point is the copy of the previous end anchor, whose handle
    // already moves both.
    for (int n = first + 1; n < first + 4; ++n) MakeHandle(n);
    Redraw();
    PlaceHandles();
    return true;
}

bool MapLineDrawer::ChangeSegments(int newSegments) {
    // With 60 segments, 273 curves give 65,520 and pass, while 274 give 65,760 and are refused
    // before anything changes.
    if (static_cast<long long>(newSegments) * numberOfCurves * 4 > 65534) return false;
    segments = newSegments;
    curve.assign(static_cast<size_t>(numberOfCurves * (segments + 1)), Vector2{});
    for (int i = 0; i < numberOfCurves; ++i) MakeCurve(i);
    Redraw();
    return true;
}

void MapLineDrawer::SetLine(bool dotted) {
    useDottedLine = dotted;
    if (auto* l = line_.get()) {
        l->color = dotted ? dottedLineColor : lineColor;
        l->width = dotted ? 0.08f : 0.05f;
        // Dotted: one dot of the texture every 16 pixels along the curve;
        // plain: a solid band stretched over the whole length.
        l->file = dotted ? Resources::ResolveWith("ui/line_dotted", {".svg"}).string() : std::string();
        l->tileLength = dotted ? 0.16f : 0.0f;
        l->textureScale = 1;
    }
    Redraw();
}

void MapLineDrawer::UpdateLine(int n, Vector2 position) {
    if (n < 0 || n >= static_cast<int>(listPoints.size())) return;
    const Vector2 old = listPoints[static_cast<size_t>(n)];
    listPoints[static_cast<size_t>(n)] = position;
    const Vector2 d{position.x - old.x, position.y - old.y};
    // Even points are anchors and carry their control by the same offset, so the control arm keeps
    // its shape; a control moves alone.
    if (n % 2 == 0) {
        listPoints[static_cast<size_t>(n + 1)].x += d.x;
        listPoints[static_cast<size_t>(n + 1)].y += d.y;
        // An inner end anchor is also the next curve's first anchor.
        if (n % 4 == 2 && n + 3 < static_cast<int>(listPoints.size())) {
            // Dragging point 2 of two curves sets point 4 to the same position, shifts control 5,
            // and resamples curve 1 before curve 0.
            listPoints[static_cast<size_t>(n + 2)] = position;
            listPoints[static_cast<size_t>(n + 3)].x += d.x;
            listPoints[static_cast<size_t>(n + 3)].y += d.y;
            MakeCurve(n / 4 + 1);
        }
    }
    MakeCurve(n / 4);
    Redraw();
    PlaceHandles();
}

MapLineHandle* MapLineDrawer::MakeHandle(int n) {
    GameObject* layer = handleLayer.get();
    if (!layer || n < 0 || n >= static_cast<int>(handles.size())) return nullptr;
    const bool anchor = n % 2 == 0;
    GameObject* g = GameObject::Create(anchor ? "Anchor" : "Control", layer);
    g->tag = "GameController";
    auto* rt = g->AddComponent<ui::RectTransform>();
    // Anchored to the layer's top-left corner, which is why PlaceHandles negates y.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {kHandleSize, kHandleSize};
    quorvel::shell::ScreenKit::AddImage(g, anchor ? "curve_anchor" : "curve_control");
    auto* h = g->AddComponent<MapLineHandle>();
    h->objectNumber = n;
    handles[static_cast<size_t>(n)] = Ref<MapLineHandle>(h);
    // An anchor holds the control after it; controls are drawn under anchors.
    if (!anchor && n > 0)
        if (MapLineHandle* a = handles[static_cast<size_t>(n - 1)].get()) {
            a->control = Ref<MapLineHandle>(h);
            g->SetSiblingIndex(a->gameObject()->GetSiblingIndex());
        }
    return h;
}

// Walks up from the layer to the nearest canvas; with none found, pixels and layer units count as
// equal.
float MapLineDrawer::HandleScale() const {
    for (GameObject* g = handleLayer.get(); g; g = g->parent())
        if (auto* c = g->GetComponent<ui::Canvas>()) return c->ScaleFactorFor(ui::Canvas::ScreenSize());
    return 1;
}

Vector2 MapLineDrawer::HandlePosition(int n) const {
    if (n < 0 || n >= static_cast<int>(listPoints.size())) return {};
    const float k = HandleScale();
    const Vector2 p = listPoints[static_cast<size_t>(n)];
    // At a scale of 2, pixel (540, 960) becomes (270, 480).
    return {p.x / k, p.y / k};
}

void MapLineDrawer::PlaceHandles() {
    drawnWidth_ = ui::Canvas::ScreenSize().x;
    for (size_t n = 0; n < handles.size(); ++n)
        if (MapLineHandle* h = handles[n].get()) {
            const Vector2 p = HandlePosition(static_cast<int>(n));
            h->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition = {p.x, -p.y};
        }
}

void MapLineDrawer::Redraw() {
    Camera* cam = Camera::main();
    // Without a main camera the pixel coordinates are used as world positions.
    auto world = [cam](Vector2 p) { return cam ? cam->ScreenToWorldPoint(p) : Vector3{p.x, p.y, 0}; };
    if (auto* l = line_.get()) {
        l->positions.clear();
        for (const Vector2& p : curve) l->positions.push_back(world(p));
    }
    if (auto* c = control_.get()) {
        c->positions.clear();
        for (const Vector2& p : listPoints) c->positions.push_back(world(p));
    }
}

}  // namespace quorvel::shell
