#pragma once
// A textured line through two or more points (lasers, beams, lightning).
//
// The texture runs along the line: `textureScale` repeats of it over the
// whole length, or one repeat per `tileLength` units when that is set (a laser
// uses tileLength 3). `textureOffset` shifts it along (in repeats) and
// `scrollSpeed` moves the offset every frame (a laser scrolls at -8). Across
// the line the texture spans `width`.
//
// The points are world positions, or, with anchors set, the anchors' positions
// each frame. A lightning look jags the straight path between the ends into
// `lightningSegments` pieces with random sideways offsets, new every
// `lightningInterval` seconds.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/render/Drawable.h"

namespace engine {

class GameObject;

class LineRenderer : public Drawable {
public:
    std::vector<Vector3> positions;
    Ref<GameObject> startAnchor;
    Ref<GameObject> endAnchor;
    float width = 0.3f;
    std::string file;  // the texture (full path); empty draws a solid band
    Color color = Color::White();
    float textureScale = 1;
    float tileLength = 0;  // > 0: repeats = length / tileLength
    float textureOffset = 0;
    float scrollSpeed = 0;  // repeats per second of scaled time
    int lightningSegments = 0;
    float lightningAmplitude = 0.3f;  // world units sideways
    float lightningInterval = 0.05f;

    void SetPositions(Vector3 from, Vector3 to) { positions = {from, to}; }

    // One piece of texture along the line: distances from the start and the
    // texture's u at each end (0..1 within one repeat).
    struct Span {
        float from, to;
        float u0, u1;
    };
    // The pieces for a line of `length` with `repeats` repeats shifted by
    // `offset`: split wherever the texture wraps. Empty for a zero length.
    static std::vector<Span> Tiles(float length, float repeats, float offset);

    // The points the line is drawn through now (anchors and lightning applied).
    std::vector<Vector3> DrawnPoints() const;
    float Length() const;

    void Draw(RenderBackend& backend, const View& view) override;

protected:
    void Update() override;

private:
    void Jag();
    std::vector<Vector2> jag_;  // sideways offsets of the inner lightning points
    float jagClock_ = 0;
    std::minstd_rand rng_{12345u};
    TextureSlot texture_;
};

}  // namespace engine
