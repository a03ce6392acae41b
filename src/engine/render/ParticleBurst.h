#pragma once
// A burst of simple particles: `count` of them leave the object's position
// (within `radius`) in directions around `direction` (degrees, counter-
// clockwise from +x) spread over `spread` degrees, at a random speed and
// lifetime from the ranges, fall with `gravity` (world units per second²,
// so {0, -g} falls down under a camera), shrink from their start size to
// `endSizeFactor` of it and take the colour of `colorOverLife` at their age.
//
// Made for pools: with `playOnEnable` a burst plays each time its object is
// enabled, and disabling clears it. `repeatInterval` > 0 plays it again every
// that many seconds. Particles live in world space once emitted. Randomness
// comes from the burst's own generator (`seed`), never from the game's.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class ParticleBurst : public Drawable {
public:
    struct ColorKey {
        float time;  // 0..1 of a particle's life
        Color color;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float life = 1;
        float size = 0.2f;
    };

    int count = 24;
    Vector2 speed{2, 5};  // min, max
    Vector2 lifetime{0.4f, 0.8f};
    Vector2 startSize{0.12f, 0.25f};
    float endSizeFactor = 0.2f;
    float direction = 90;
    float spread = 360;
    float radius = 0;
    Vector2 gravity{0, -6};
    std::vector<ColorKey> colorOverLife{{0, Color::White()}, {1, Color{255, 255, 255, 0}}};
    std::string file;  // particle image (full path); empty draws squares
    bool playOnEnable = true;
    float repeatInterval = 0;
    bool unscaledTime = false;
    uint32_t seed = 0;  // 0: a different seed for every burst object

    void Play();  // emits `count` more particles now
    void Clear();
    bool isPlaying() const { return !particles_.empty(); }
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Moves every particle on by `seconds` and removes the dead ones.
    void Simulate(float seconds);
    Color ColorAt(float lifeFraction) const;

    void Draw(RenderBackend& backend, const View& view) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool seeded_ = false;
    float repeatClock_ = 0;
    TextureSlot texture_;
};

}  // namespace engine
