/*
 * Throws out bursts of short-lived squares and draws them as tinted images or plain fills. `Play`
 * appends new particles around the object's position, `Simulate` moves and ages them and drops the
 * finished ones, and `Draw` works out size and colour from age. `Update` simulates before it
 * starts a repeat burst, so those particles begin at age zero. Positions are fixed at birth and do
 * not follow the object afterwards.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {

uint32_t NextSeed() {
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    // The set low bit keeps the seed from being 0, which `Awake` and `Play` read as "none given".
    return counter | 1u;
}

// Takes the ends in either order; equal ends return at once and use up no random number.
float Pick(std::minstd_rand& rng, Vector2 range) {
    const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

}  // namespace

void ParticleBurst::Awake() {
    rng_.seed(seed != 0 ? seed : NextSeed());
    seeded_ = true;
}

void ParticleBurst::OnEnable() {
    particles_.clear();
    // The first repeat comes a full interval after enabling, whether or not `playOnEnable` fires a
    // burst now.
    repeatClock_ = repeatInterval;
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() { particles_.clear(); }

void ParticleBurst::Update() {
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt);
    if (repeatInterval > 0 && dt > 0) {
        repeatClock_ -= dt;
        if (repeatClock_ <= 0) {
            Play();
            // Adding keeps the rhythm: at interval 0.5, a clock of -0.1 becomes 0.4. If a long
            // frame leaves it still at or below 0, it restarts, so missed bursts are not made up.
            repeatClock_ += repeatInterval;
            if (repeatClock_ <= 0) repeatClock_ = repeatInterval;
        }
    }
}

void ParticleBurst::Play() {
    // Covers a `Play` that comes before `Awake`.
    if (!seeded_) {
        rng_.seed(seed != 0 ? seed : NextSeed());
        seeded_ = true;
    }
    const Vector2 origin = gameObject()->transform().position().xy();
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    const int n = std::max(count, 0);
    particles_.reserve(particles_.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives 60 to 120 degrees.
        const float a = (direction + Pick(rng_, {-spread * 0.5f, spread * 0.5f})) * kDeg;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The square root spreads particles evenly over the area; a plain pick would crowd them at
        // the centre.
        const float r = radius > 0 ? radius * std::sqrt(Pick(rng_, {0, 1})) : 0;
        p.position = origin + dir * r;
        p.velocity = dir * Pick(rng_, speed);
        // The lower bound keeps the division by `life` in `Draw` valid.
        p.life = std::max(Pick(rng_, lifetime), 1e-3f);
        p.size = Pick(rng_, startSize);
        particles_.push_back(p);
    }
}

void ParticleBurst::Clear() { particles_.clear(); }

void ParticleBurst::Simulate(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        // Velocity changes first and the move uses the new value; swapping the two would alter the
        // paths.
        p.velocity = p.velocity + gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        p.age += seconds;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
        particles_.end());
}

// Expects keys in rising time order. Times outside them hold the first or last colour.
Color ParticleBurst::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::White();
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& a = colorOverLife[i - 1];
        const ColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLife.back().color;
}

void ParticleBurst::Draw(RenderBackend& backend, const View& view) {
    if (particles_.empty()) return;
    const float ppu = view.camera ? view.pixelsPerUnit : 1.0f;
    // Without the absolute value a mirrored object would give negative sizes, and its particles
    // would be skipped.
    const float objScale = std::fabs(gameObject()->transform().lossyScale().x);
    Texture* tex = nullptr;
    if (!file.empty()) {
        // Asks once for the largest start size, so all particles share one texture however far
        // they have shrunk.
        tex = texture_.Get(backend, file, {std::max(startSize.x, startSize.y) * ppu * objScale, 0});
        if (!tex) return;
    }
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        // Runs in a straight line to `endSizeFactor`: size 10 with factor 0.5 is 7.5 at half life.
        const float sz = p.size * (1.0f + (endSizeFactor - 1.0f) * t) * ppu * objScale;
        if (sz <= 0) continue;
        const Color c = ColorAt(t);
        if (c.a == 0) continue;
        const Vector2 at = view.ToCanvas(p.position);
        const RectF r{at.x - sz * 0.5f, at.y - sz * 0.5f, sz, sz};
        if (tex)
            backend.DrawTexture(*tex, nullptr, r, c);
        else
            backend.FillRect(r, c);
    }
}

}  // namespace engine
