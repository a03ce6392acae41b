/*
 * Runs two self-timed sprite animations, each a coroutine started on enable that turns elapsed
 * time into a progress from 0 to 1 and derives scale and alpha from it. The glow is posed at 0
 * before its coroutine starts, so a reused object does not show its last pose, and it ends by
 * leaving the scene by itself. The flash computes its pose inside its loop and ends by destroying
 * its object or merely stopping.
 */
#include "heroes/buffs/BuffEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Drawable.h"

namespace quorvel::heroes {

namespace {
uint8_t Alpha(float a) { return static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }
}  // namespace

void BuffEffect::OnEnable() {
    Pose(0);
    StartCoroutine(Play());
}

void BuffEffect::Pose(float t) {
    progress_ = t;
    if (ring) {
        const float s = 0.55f + 0.75f * t;
        ring->gameObject()->transform().localScale = {s, s, 1};
        ring->color.a = Alpha(1 - t * t);
    }
    if (rays) {
        rays->gameObject()->transform().localPosition = {0, 0.75f + 0.6f * t, 0};
        // The factor 1.15 ends the rays before the ring: the sine is back at 0 when t is about
        // 0.87, and the min holds it there.
        rays->color.a = Alpha(std::sin(std::numbers::pi_v<float> * std::min(1.0f, t * 1.15f)));
    }
}

engine::Routine BuffEffect::Play() {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        Pose(duration > 0 ? std::min(1.0f, elapsed / duration) : 1);
    }
    auto& pools = engine::PoolManager::Get();
    // An object that the pool did not spawn is switched off instead.
    if (pools.IsSpawned(gameObject()))
        pools.Despawn(gameObject());
    else
        gameObject()->SetActive(false);
}

void BurstEffect::OnEnable() { StartCoroutine(Play()); }

engine::Routine BurstEffect::Play() {
    float elapsed = 0;
    for (;;) {
        const float t = duration > 0 ? std::min(1.0f, elapsed / duration) : 1;
        if (art) {
            const float s = 0.7f + 0.3f * std::sqrt(t);
            art->gameObject()->transform().localScale = {s, s, 1};
            art->color.a = Alpha(1 - t);
        }
        if (t >= 1) {
            if (destroyWhenDone) engine::Destroy(gameObject());
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

}  // namespace quorvel::heroes
