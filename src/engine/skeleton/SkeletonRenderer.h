#pragma once
// A skeleton on a game object: loads its data, plays clips on scaled game
// time (or unscaled), and draws its attachments back to front.
//
// Skeleton units map to the object like an image's pixels: one unit is one
// canvas pixel without a camera, and 1/`pixelsPerUnit` world unit with one
// (y up in both cases; the skeleton's origin sits at the object's position
// and turns and scales with it).
//
// An aim bone follows an outside point each frame, after the clip is applied
// and before world transforms are computed: it turns so its x axis points at
// the target (Rotate) or moves onto it (Translate).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/render/Drawable.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonRenderer : public Drawable {
public:
    enum class AimMode { Rotate, Translate };

    std::string skeletonPath;  // resource path, loaded on Awake when set
    std::string startAnimation;
    bool startLoop = true;
    std::string startSkin;
    float pixelsPerUnit = 100;
    bool unscaledTime = false;
    bool flipX = false;
    Color tint = Color::White();  // times the skeleton's own colour
    // The colour the skeleton's dark parts take (a two-colour "tint black"):
    // opaque black is its own look; a bright colour makes its outlines and
    // shadows glow with it.
    Color black{0, 0, 0, 255};
    bool drawBounds = false;  // outlines the drawn bounding box (a debug aid)
    // Limits of an aim bone's turn, degrees in its parent's space (min > max: no limit).
    float aimMinDegrees = 1, aimMaxDegrees = -1;

    bool Load(std::string_view path);
    void SetData(const std::shared_ptr<const SkeletonData>& data);
    // Data loaded and posed.
    bool valid() const { return skeleton_ != nullptr; }

    // The pose of the last Step is worked out when first needed (drawing,
    // a bone query, or any of these), so a frame that draws nothing does not
    // pay for it; what it shows is always that Step's pose.
    Skeleton& skeleton() {
        EnsurePose();
        return *skeleton_;
    }
    const Skeleton& skeleton() const {
        EnsurePose();
        return *skeleton_;
    }
    AnimationState& state() {
        EnsurePose();
        return *state_;
    }
    const AnimationState& state() const {
        EnsurePose();
        return *state_;
    }

    // Starts a clip and poses the skeleton at its start at once.
    TrackEntry* SetAnimation(std::string_view name, bool loop);
    float Duration(std::string_view name) const { return skeleton_ ? skeleton_->data().Duration(name) : 0.0f; }
    // Playback speed of this skeleton (0 freezes); the state's time scale.
    float timeScale() const { return state_ ? state_->timeScale : 1.0f; }
    void SetTimeScale(float scale);

    void SetAim(std::string_view boneName, GameObject* target, AimMode mode = AimMode::Rotate);
    void SetAimPoint(std::string_view boneName, Vector3 worldPoint, AimMode mode = AimMode::Rotate);
    void ClearAim();

    // Skeleton space <-> world (canvas pixels without a camera).
    Vector3 SkeletonToWorld(Vector2 p) const;
    Vector2 WorldToSkeleton(Vector3 world) const;
    Vector3 BoneWorldPosition(std::string_view bone) const;
    // The bone's x axis in the world, degrees counter-clockwise (y up).
    float BoneWorldRotation(std::string_view bone) const;
    // The box around the drawn attachments in world coordinates
    // (min.y is the lower edge under a camera, the upper one without).
    Bounds WorldBounds() const;

    // Advances the clip by `seconds`, poses, aims and updates world transforms.
    void Step(float seconds);
    // Poses at the current time without advancing (after skin or aim changes).
    void Refresh();

    void Draw(RenderBackend& backend, const View& view) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyAim();
    void EnsurePose() const;

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::string aimBone_;
    Ref<GameObject> aimTarget_;
    bool aimAtPoint_ = false;
    Vector3 aimPoint_;
    AimMode aimMode_ = AimMode::Rotate;
    mutable bool posePending_ = false;  // the state has moved on since the skeleton was posed
    std::map<const RegionAttachment*, TextureSlot> textures_;
    // The turned-over pictures the dark tint is drawn with, by attachment.
    std::map<const RegionAttachment*, std::shared_ptr<Texture>> darkTextures_;
};

}  // namespace engine
