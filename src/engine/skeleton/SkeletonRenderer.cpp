/*
 * Plays a skeleton's clips on a game object and draws its parts as textured triangles. Update
 * passes the frame's time to Step, which moves the animation state on and, with no aim bone set,
 * only marks the pose as pending. EnsurePose works that pose out once, at the first bone query or
 * draw. With an aim bone, Step poses at once through Refresh, and Draw aims again. A pose has a
 * fixed order: clip, then aim, then world transforms. Where a point lands depends on whether there
 * is a camera, so conversions and drawing both choose scale and y direction by it.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
// Radians in one degree: the atan2 results below are divided by it to give degrees.
constexpr float kDeg = 3.14159265358979f / 180.0f;
}  // namespace

// When loading fails, the current skeleton and skeletonPath stay as they were.
bool SkeletonRenderer::Load(std::string_view path) {
    auto data = SkeletonData::Load(path);
    if (!data) return false;
    skeletonPath = std::string(path);
    SetData(std::move(data));
    return true;
}

void SkeletonRenderer::SetData(const std::shared_ptr<const SkeletonData>& data) {
    // These slots are keyed by attachment address, which means nothing once the data that owned
    // the attachments is gone.
    textures_.clear();
    if (!data) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    // The playback speed lives in the state, which is replaced here, so it is carried over;
    // otherwise swapping data would unfreeze a skeleton stopped with SetTimeScale(0).
    const float speed = state_ ? state_->timeScale : 1.0f;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    state_->timeScale = speed;
    if (!startSkin.empty()) skeleton_->SetSkin(startSkin);
    if (!startAnimation.empty()) state_->SetAnimation(startAnimation, startLoop);
    Refresh();
}

// Data set before Awake wins over skeletonPath.
void SkeletonRenderer::Awake() {
    if (!skeleton_ && !skeletonPath.empty()) Load(skeletonPath);
}

// Returns null when no data is loaded. The refresh lets a bone query right after the call see the
// new clip.
TrackEntry* SkeletonRenderer::SetAnimation(std::string_view name, bool loop) {
    if (!state_) return nullptr;
    TrackEntry* e = state_->SetAnimation(name, loop);
    Refresh();
    return e;
}

// Negative speeds become 0. Without data the value is dropped, and a first SetData starts at 1.
void SkeletonRenderer::SetTimeScale(float scale) {
    if (state_) state_->timeScale = std::max(scale, 0.0f);
}

// Only stores the aim; the next Refresh, Draw or Step applies it. The bone is looked up by name
// each time, so the aim outlasts a change of data. A null target leaves the bone as the clip posed
// it.
void SkeletonRenderer::SetAim(std::string_view boneName, GameObject* target, AimMode mode) {
    aimBone_ = std::string(boneName);
    aimTarget_ = target;
    aimAtPoint_ = false;
    aimMode_ = mode;
}

void SkeletonRenderer::SetAimPoint(std::string_view boneName, Vector3 worldPoint, AimMode mode) {
    aimBone_ = std::string(boneName);
    aimTarget_ = nullptr;
    aimAtPoint_ = true;
    aimPoint_ = worldPoint;
    aimMode_ = mode;
}

void SkeletonRenderer::ClearAim() {
    aimBone_.clear();
    aimTarget_ = nullptr;
    aimAtPoint_ = false;
}

// At 100 pixels per unit, (50, 120) becomes local (0.5, 1.2) with a camera and (50, -120) without,
// where y runs down. The flip comes before the object's transform, so it mirrors along the
// object's own x axis.
Vector3 SkeletonRenderer::SkeletonToWorld(Vector2 p) const {
    const bool cam = Camera::main() != nullptr;
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    Vector2 local = cam ? Vector2{p.x / ppu, p.y / ppu} : Vector2{p.x, -p.y};
    if (flipX) local.x = -local.x;
    return gameObject()->transform().TransformPoint(Vector3{local.x, local.y, 0});
}

// Undoes SkeletonToWorld step by step in reverse order; change the two together.
Vector2 SkeletonRenderer::WorldToSkeleton(Vector3 world) const {
    const bool cam = Camera::main() != nullptr;
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    Vector3 local = gameObject()->transform().InverseTransformPoint(world);
    if (flipX) local.x = -local.x;
    return cam ? Vector2{local.x * ppu, local.y * ppu} : Vector2{local.x, -local.y};
}

Vector3 SkeletonRenderer::BoneWorldPosition(std::string_view bone) const {
    if (!skeleton_) return gameObject()->transform().position();
    EnsurePose();
    const Bone* b = skeleton_->FindBone(bone);
    if (!b) return gameObject()->transform().position();
    return SkeletonToWorld(b->worldPosition());
}

// Measured between two transformed points, so the object's turn and flipX count: on an unturned
// object, a bone at 30 degrees reads 150 when flipped.
float SkeletonRenderer::BoneWorldRotation(std::string_view bone) const {
    if (!skeleton_) return 0;
    EnsurePose();
    const Bone* b = skeleton_->FindBone(bone);
    if (!b) return 0;
    const Vector3 o = SkeletonToWorld(b->worldPosition());
    const Vector3 tip = SkeletonToWorld(b->LocalToWorld({1, 0}));
    const bool cam = Camera::main() != nullptr;
    const float dy = cam ? tip.y - o.y : o.y - tip.y;  // y up in both answers
    return std::atan2(dy, tip.x - o.x) / kDeg;
}

Bounds SkeletonRenderer::WorldBounds() const {
    Bounds box;
    if (!skeleton_) return box;
    EnsurePose();
    const Skeleton& sk = *skeleton_;
    for (int i : sk.drawOrder()) {
        const Slot& s = sk.slots()[static_cast<size_t>(i)];
        // Invisible parts would only widen the box. The skeleton's colour and the tint are not
        // looked at here.
        if (!s.attachment || s.color.a == 0 || s.attachment->color.a == 0) continue;
        Vector2 corners[4];
        if (!sk.AttachmentCorners(i, corners)) continue;
        for (const Vector2& p : corners) box.Add(SkeletonToWorld(p).xy());
    }
    return box;
}

// Writes only the bone's local values, so callers must update the world transforms afterwards for
// the bone and its children to follow.
void SkeletonRenderer::ApplyAim() {
    if (aimBone_.empty() || !skeleton_) return;
    Vector3 target;
    if (aimAtPoint_) {
        target = aimPoint_;
    } else if (GameObject* g = aimTarget_.get()) {
        target = g->transform().position();
    } else {
        return;
    }
    Bone* b = skeleton_->FindBone(aimBone_);
    if (!b) return;
    // The maths below reads world values of the bone and its parent, which after applying a clip
    // still belong to the previous pose.
    skeleton_->UpdateWorldTransform();
    const Vector2 t = WorldToSkeleton(target);
    const Bone* parent = b->parent >= 0 ? &skeleton_->bones()[static_cast<size_t>(b->parent)] : nullptr;
    if (aimMode_ == AimMode::Translate) {
        const Vector2 local = parent ? parent->WorldToLocal(t) : t;
        b->x = local.x;
        b->y = local.y;
    } else {
        Vector2 dir = t - b->worldPosition();
        // A target exactly on the bone gives no direction, so the clip's rotation stays.
        if (dir.x == 0 && dir.y == 0) return;
        if (parent) {
            // The bone's rotation is relative to its parent, so the direction goes through the
            // inverse of the parent's 2x2 matrix, without its position. For a parent turned 90
            // degrees (a=0, b=-1, c=1, d=0), straight up (0, 1) becomes (1, 0), an angle of 0. A
            // zero determinant, as from a zero scale, has no inverse.
            const float det = parent->a * parent->d - parent->b * parent->c;
            if (det == 0) return;
            dir = {(parent->d * dir.x - parent->b * dir.y) / det, (parent->a * dir.y - parent->c * dir.x) / det};
        }
        float angle = std::atan2(dir.y, dir.x) / kDeg;
        // The angle is between -180 and 180: with limits -30 and 45, a target at 100 gives 45. The
        // test also keeps std::clamp from getting reversed limits, which is undefined.
        if (aimMinDegrees <= aimMaxDegrees) angle = std::clamp(angle, aimMinDegrees, aimMaxDegrees);
        b->rotation = angle;
    }
}

// Leaves the aim out: Step defers the pose only when no aim bone is set, and Draw applies one that
// was set since.
void SkeletonRenderer::EnsurePose() const {
    if (!posePending_) return;
    posePending_ = false;
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonRenderer::Refresh() {
    posePending_ = false;
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    ApplyAim();
    skeleton_->UpdateWorldTransform();
}

// Several steps between two draws cost one pose, not one each.
void SkeletonRenderer::Step(float seconds) {
    if (!skeleton_) return;
    state_->Update(seconds);
    if (!skeleton_) return;  // a handler may have swapped the data
    // An aim reads its target where it is now, so it poses at once.
    if (aimBone_.empty())
        posePending_ = true;
    else
        Refresh();
}

void SkeletonRenderer::Update() { Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonRenderer::Draw(RenderBackend& backend, const View& view) {
    if (!skeleton_) return;
    EnsurePose();
    // The target or the object may have moved since Step. Aiming twice does not add up, as it sets
    // the bone's values outright.
    if (!aimBone_.empty()) {
        ApplyAim();
        skeleton_->UpdateWorldTransform();
    }
    // Skeleton space -> canvas is affine: origin plus two axis vectors.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    const float unit = view.camera ? 1.0f / ppu : 1.0f;
    const float ySign = view.camera ? 1.0f : -1.0f;
    const Transform& tr = gameObject()->transform();
    // Three points fix the whole mapping, flip included. With origin (400, 300), x axis (1, 0) and
    // y axis (0, -1), the point (50, 120) lands at (450, 180).
    const Vector3 o3 = tr.TransformPoint({0, 0, 0});
    const Vector3 x3 = tr.TransformPoint({(flipX ? -unit : unit), 0, 0});
    const Vector3 y3 = tr.TransformPoint({0, unit * ySign, 0});
    const Vector2 oc = view.ToCanvas(o3.xy());
    const Vector2 xc = view.ToCanvas(x3.xy()) - oc;
    const Vector2 yc = view.ToCanvas(y3.xy()) - oc;
    auto toCanvas = [&](Vector2 p) { return Vector2{oc.x + xc.x * p.x + yc.x * p.y, oc.y + xc.y * p.x + yc.y * p.y}; };
    const float pxPerUnitX = xc.Length(), pxPerUnitY = yc.Length();

    const Skeleton& sk = *skeleton_;
    const Color whole = sk.color.Modulate(tint);
    Bounds drawn;
    // Attachments go out as one geometry call per run of the same texture
    // (the whole skeleton when it draws from one sheet), from one buffer
    // kept for all skeletons.
    static std::vector<RenderVertex> batch;
    const Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!batch.empty()) backend.DrawGeometry(batchTexture, batch.data(), static_cast<int>(batch.size()));
        batch.clear();
    };
    // The buffer is static, so drawing must stay on one thread.
    batch.clear();
    // The dark tint: each quad again, added in `black` with its picture
    // turned over, so what is dark in it takes the colour (right after the
    // quad, so the parts drawn over it cover its glow too).
    const bool darkTint = black.r != 0 || black.g != 0 || black.b != 0;
    for (int i : sk.drawOrder()) {
        const Slot& slot = sk.slots()[static_cast<size_t>(i)];
        const RegionAttachment* att = slot.attachment.get();
        if (!att || !att->sprite.valid()) continue;
        const Color c = att->color.Modulate(slot.color).Modulate(whole);
        if (c.a == 0) continue;
        // The size on the canvas decides the texture size asked for; a mirrored part has a
        // negative scale, hence fabs.
        const float pxW = att->width * std::fabs(att->scaleX) * pxPerUnitX;
        const float pxH = att->height * std::fabs(att->scaleY) * pxPerUnitY;
        Vector2 want{pxW, pxH};
        // A sheet is loaded as a whole, so its full size is scaled: a 90 pixel sprite drawn 180
        // wide asks for the sheet at twice its size.
        if (!att->sprite.whole()) {
            const float f = att->sprite.rect.w > 0 ? pxW / att->sprite.rect.w : 1.0f;
            want = att->sprite.sheetSize.x > 0 ? att->sprite.sheetSize * f : Vector2{};
        }
        Texture* tex = textures_[att].Get(backend, att->sprite.file, want);
        if (!tex) continue;
        const RectF src = att->sprite.SourceIn(*tex);
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // Texture rows run downwards, so the lower corners take v1. The loaded texture's real size
        // is used, which may differ from the one asked for.
        const float u0 = src.x / tw, u1 = src.right() / tw, v0 = src.y / th, v1 = src.bottom() / th;
        Vector2 corners[4];
        sk.AttachmentCorners(i, corners);
        const Vector2 bl = toCanvas(corners[0]), br = toCanvas(corners[1]), trc = toCanvas(corners[2]),
                      tl = toCanvas(corners[3]);
        // Only neighbours in draw order are joined: textures A, B, A take three calls, since
        // merging both A runs would change what covers what.
        if (tex != batchTexture) {
            flush();
            batchTexture = tex;
        }
        batch.insert(batch.end(), {{bl, c, {u0, v1}},
                                   {br, c, {u1, v1}},
                                   {trc, c, {u1, v0}},
                                   {bl, c, {u0, v1}},
                                   {trc, c, {u1, v0}},
                                   {tl, c, {u0, v0}}});
        if (darkTint) {
            auto& inverted = darkTextures_[att];
            // The inverted copy is loaded again when the texture's size or source has changed.
            // After a failed load the part goes without its glow and the next draw tries again.
            if (!inverted || inverted->width() != tex->width() || inverted->height() != tex->height() ||
                inverted->source() != tex->source())
                inverted = backend.LoadInvertedTexture(att->sprite.file, tex->width(), tex->height());
            if (inverted) {
                // The quad itself is still in the batch and has to reach the backend before its
                // glow.
                flush();
                // The glow fades with the part: alpha 128 with a black alpha of 128 gives 64.
                const Color d{black.r, black.g, black.b, static_cast<uint8_t>(c.a * black.a / 255)};
                const RenderVertex quad[6] = {{bl, d, {u0, v1}}, {br, d, {u1, v1}},  {trc, d, {u1, v0}},
                                              {bl, d, {u0, v1}}, {trc, d, {u1, v0}}, {tl, d, {u0, v0}}};
                backend.DrawGeometryAdditive(inverted.get(), quad, 6);
            }
        }
        if (drawBounds)
            for (const Vector2& p : {bl, br, trc, tl}) drawn.Add(p);
    }
    // Sends the last run, before the outline so that the outline lies on top.
    flush();
    if (drawBounds && !drawn.empty) {
        const Color line{80, 255, 120, 220};
        const Vector2 mn = drawn.min, mx = drawn.max;
        backend.FillRect({mn.x, mn.y, mx.x - mn.x, 2}, line);
        backend.FillRect({mn.x, mx.y - 2, mx.x - mn.x, 2}, line);
        backend.FillRect({mn.x, mn.y, 2, mx.y - mn.y}, line);
        backend.FillRect({mx.x - 2, mn.y, 2, mx.y - mn.y}, line);
    }
}

}  // namespace engine
