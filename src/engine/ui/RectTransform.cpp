#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {
uint64_t g_lastRectStamp = 0;
uint64_t g_lastPass = 0;
uint64_t g_openPass = 0;       // 0: no layout pass open
uint64_t g_passHierarchy = 0;  // the hierarchy's version while a pass is open
bool g_hitTest = false;        // the open pass is a hit-test pass

bool Same(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof(Vector2)) == 0; }

// Components come and go, objects move and parents change only through an
// engine, which gives its hierarchy a new version each time (0: no engine,
// nothing is kept).
uint64_t HierarchyNow() { return Engine::Current() ? Engine::LastHierarchyChange() : 0; }
}  // namespace

const RectTransform::Found& RectTransform::Lookups() const {
    // A layout pass writes rect fields and Transforms only, so the version
    // read when it opened holds until it closes.
    const uint64_t version = g_openPass ? g_passHierarchy : HierarchyNow();
    if (version != 0 && found_.hierarchy == version) return found_;
    GameObject* g = gameObject();
    GameObject* p = g ? g->parent() : nullptr;
    found_.parent = p ? p->GetComponent<RectTransform>() : nullptr;
    found_.fitter = g ? g->GetComponent<ContentSizeFitter>() : nullptr;
    found_.group = g ? g->GetComponent<LayoutGroup>() : nullptr;
    found_.element = g ? g->GetComponent<LayoutElement>() : nullptr;
    found_.hierarchy = version;
    return found_;
}

RectTransform* RectTransform::parentRect() const { return Lookups().parent; }
ContentSizeFitter* RectTransform::sizeFitter() const { return Lookups().fitter; }
LayoutGroup* RectTransform::layoutGroup() const { return Lookups().group; }
LayoutElement* RectTransform::layoutElement() const { return Lookups().element; }

RectTransform::LayoutPass::LayoutPass() : previous_(g_openPass) {
    if (!g_openPass) {
        g_openPass = ++g_lastPass;
        g_passHierarchy = HierarchyNow();
    }
}

RectTransform::LayoutPass::~LayoutPass() { g_openPass = previous_; }

RectTransform::HitTestPass::HitTestPass() : opened_(g_openPass == 0) {
    if (!opened_) return;
    g_openPass = ++g_lastPass;
    g_passHierarchy = HierarchyNow();
    g_hitTest = true;
}

RectTransform::HitTestPass::~HitTestPass() {
    if (!opened_) return;
    g_openPass = 0;
    g_hitTest = false;
}

void RectTransform::Settle() {
    if (!g_openPass) return;
    RectStamp();
    kept_.settledIn = g_openPass;
}

uint64_t RectTransform::RectStamp() const {
    if (g_openPass && kept_.settledIn == g_openPass) return kept_.stamp;
    const RectTransform* p = parentRect();
    const uint64_t parentStamp = p ? p->RectStamp() : 0;
    KeptRect& k = kept_;
    if (k.stamp != 0 && p == k.parent && parentStamp == k.parentStamp && Same(anchorMin, k.anchorMin) &&
        Same(anchorMax, k.anchorMax) && Same(pivot, k.pivot) && Same(sizeDelta, k.sizeDelta))
        return k.stamp;
    Vector2 parentSize{0, 0};
    if (p) parentSize = p->kept_.rect.size();
    const float w = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    k.rect = {-pivot.x * w, -pivot.y * h, w, h};
    k.anchorMin = anchorMin;
    k.anchorMax = anchorMax;
    k.pivot = pivot;
    k.sizeDelta = sizeDelta;
    k.parent = p;
    k.parentStamp = parentStamp;
    k.stamp = ++g_lastRectStamp;
    return k.stamp;
}

UiRect RectTransform::rect() const {
    RectStamp();
    return kept_.rect;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 max = offsetMax();
    sizeDelta = {max.x - v.x, max.y - v.y};
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    sizeDelta = {v.x - min.x, v.y - min.y};
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

Vector2 RectTransform::LayoutLocalPosition() const {
    RectTransform* p = parentRect();
    if (!p) return {anchoredPosition.x, -anchoredPosition.y};
    const UiRect pr = p->rect();
    // The pivot's point in the anchor rectangle, in the parent's space (y up).
    const float ax = pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    const float ay = pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    return {ax + anchoredPosition.x, -(ay + anchoredPosition.y)};
}

void RectTransform::Apply() {
    Vector3& local = transform().localPosition;
    const RectTransform* p = parentRect();
    const uint64_t parentStamp = p ? p->RectStamp() : 0;
    // Not moved from outside, and nothing the place comes from changed: the
    // Transform stands where this would put it again.
    if (written_ && local.x == lastWritten_.x && local.y == lastWritten_.y && Same({local.x, local.y}, lastWritten_) &&
        p == applied_.parent && parentStamp == applied_.parentStamp &&
        Same(anchoredPosition, applied_.anchoredPosition) && Same(anchorMin, applied_.anchorMin) &&
        Same(anchorMax, applied_.anchorMax) && Same(pivot, applied_.pivot))
        return;
    if (written_ && (local.x != lastWritten_.x || local.y != lastWritten_.y)) {
        // Moved from outside: keep the move.
        anchoredPosition.x += local.x - lastWritten_.x;
        anchoredPosition.y -= local.y - lastWritten_.y;
    }
    const Vector2 want = LayoutLocalPosition();
    local.x = want.x;
    local.y = want.y;
    lastWritten_ = want;
    written_ = true;
    applied_ = {p, parentStamp, anchoredPosition, anchorMin, anchorMax, pivot};
}

void RectTransform::ApplyWithAncestors() {
    // Applying writes Transforms only, never rect fields, so the chain can
    // be settled, unless a layout pass that may still write them is open.
    const bool settle = g_openPass == 0 || g_hitTest;
    LayoutPass pass;
    const uint64_t hitTest = g_hitTest ? g_openPass : 0;
    RectTransform* chain[32];
    int n = 0;
    RectTransform* r = this;
    bool rest = false;  // whether `r` and its ancestors still need applying
    for (; r; r = r->parentRect()) {
        if (hitTest && r->inStepIn_ == hitTest) break;  // in step since earlier in this pass
        if (n == 32) {
            rest = true;
            break;
        }
        chain[n++] = r;
    }
    if (rest) {  // deeper than the buffer: the ancestors above it first
        r->ApplyWithAncestors();
    }
    for (int i = n - 1; i >= 0; --i) {
        chain[i]->Apply();
        if (settle) chain[i]->Settle();
        chain[i]->inStepIn_ = hitTest;
    }
}

void RectTransform::GetWorldCorners(Vector2 out[4]) {
    ApplyWithAncestors();
    const UiRect r = rect();
    const Transform& t = transform();
    // Own space is y up; the Transform's is y down.
    const Vector2 local[4] = {{r.x, -r.y}, {r.x, -r.yMax()}, {r.xMax(), -r.yMax()}, {r.xMax(), -r.y}};
    for (int i = 0; i < 4; ++i) out[i] = t.TransformPoint(Vector3(local[i].x, local[i].y, 0)).xy();
}

RectF RectTransform::ScreenRect() {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) {
    ApplyWithAncestors();
    const Vector3 p = transform().InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0));
    return {p.x, -p.y};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) {
    ApplyWithAncestors();
    return transform().TransformPoint(Vector3(local.x, -local.y, 0)).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) { return rect().Contains(ScreenToLocal(screenPoint)); }

RectTransform* GetOrAddRect(GameObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

}  // namespace engine::ui
