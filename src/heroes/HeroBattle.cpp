/*
 * Free functions for area hits, pointer input, stars, icons, sounds, switches and rounding. A hit
 * goes from AreaHit through EnemiesInCircle, a physics query narrowed by EnemyMask, to EnemyOf,
 * which checks the tag and finds the component. Nothing is kept here between calls; pools,
 * preferences and the sound switch live in shared objects.
 */
#include "heroes/HeroBattle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/BattleNames.h"
#include "data/PrefabsInGame.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::heroes {

engine::LayerMask EnemyMask() {
    int layer = engine::PhysicsLayers::NameToLayer(battle::tags::kEnemy);
    return layer < 0 ? engine::kAllLayers : engine::PhysicsLayers::Bit(layer);
}

enemies::Enemy* EnemyOf(engine::Collider2D* collider) {
    if (!collider) return nullptr;
    engine::GameObject* obj = collider->gameObject();
    // The tag is read from the collider's own object, even when the Enemy component sits on the
    // body, so a child collider needs the tag itself.
    if (!obj || obj->tag != battle::tags::kEnemy) return nullptr;
    if (auto* e = obj->GetComponent<enemies::Enemy>()) return e;
    engine::GameObject* body = collider->bodyObject();
    return body ? body->GetComponent<enemies::Enemy>() : nullptr;
}

std::vector<enemies::Enemy*> EnemiesInCircle(engine::Vector2 center, float radius) {
    std::vector<enemies::Enemy*> out;
    // An enemy with two colliders in the circle can turn up twice in the query; without the search
    // AreaHit would strike it twice.
    for (auto* c : engine::Physics2D::OverlapCircleAll(center, radius, EnemyMask()))
        if (auto* e = EnemyOf(c); e && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

void AreaHit(engine::Vector2 center, float radius, HeroDataModel& block) {
    for (auto* e : EnemiesInCircle(center, radius)) e->AttachByHero(block, true);
}

void SpawnHitEffect(engine::Vector2 at) {
    const std::string& fx = PrefabsInGame::GetInstance()->GetPrefabEnemyHitBlood();
    if (fx.empty() || !engine::Templates::Exists(fx)) return;
    auto& pools = engine::PoolManager::Get();
    if (auto* obj = pools.Spawn(battle::pools::kVfx, fx, {at.x, at.y, -2})) pools.Despawn(obj, 2.0f);
}

engine::Vector3 FingerWorldPoint() {
    engine::Vector2 screen = engine::Input::Current().mousePosition();
    auto* cam = engine::Camera::main();
    // Without a main camera the result is in screen pixels, not world units.
    engine::Vector3 p = cam ? cam->ScreenToWorldPoint(screen) : engine::Vector3{screen.x, screen.y, 0};
    p.z = 0;
    return p;
}

bool FingerHeld() { return engine::Input::Current().GetMouseButton(0); }

bool FingerReleased() { return engine::Input::Current().GetMouseButtonUp(0); }

void LayOutStars(engine::GameObject* starParent, const std::vector<engine::GameObject*>& starObj, int level) {
    if (!starParent) return;
    if (level < 2) {
        starParent->SetActive(false);
        for (auto* star : starObj)
            if (star) star->SetActive(false);
        return;
    }
    starParent->SetActive(true);
    float start = 0, step = 0;
    // Star i sits at start + (i + 1) * step. Level 3 gives start -1, so the stars land at -0.5, 0
    // and 0.5; level 2 gives -0.25 and 0.25.
    if (level >= 2 && level <= 4) {
        start = -0.75f - 0.25f * static_cast<float>(level - 2);
        step = 0.5f;
    }
    for (size_t i = 0; i < starObj.size(); ++i) {
        if (!starObj[i]) continue;
        bool shown = static_cast<int>(i) < level;
        starObj[i]->SetActive(shown);
        if (shown) starObj[i]->transform().localPosition = {start + static_cast<float>(i + 1) * step, 0, 0};
    }
}

std::string SkillIconPath(const std::string& spritePath) {
    if (spritePath.empty()) return "";
    if (spritePath.find('+') != std::string::npos) {
        auto sprite = shell::VqHelper::LoadSkillImage(spritePath);
        // Only the file is returned, with no region in it, so a sprite that is not whole gives an
        // empty path.
        return sprite && sprite->whole() ? sprite->file : "";
    }
    static constexpr std::string_view kImages[] = {".svg", ".png"};
    return engine::Resources::Exists(spritePath, kImages) ? spritePath : "";
}

void StartSkillSound(engine::AudioSource* source) {
    if (!source) return;
    if (!shell::SoundManager::GetInstance()->isPlaySound) {
        source->Stop();
        return;
    }
    source->loop = true;
    // A repeated call leaves a sound that is already playing alone instead of restarting it.
    if (!source->isPlaying()) source->Play();
}

void StopSkillSound(engine::AudioSource* source) {
    if (source) source->Stop();
}

void StoreSwitch(const char* key, bool on) {
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt(key, on ? 1 : 0);
    prefs.Save();
}

int64_t RoundHalfEven(double value) {
    // NaN would pass through the clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // Just under 2^63 (about 9.223e18), so the cast cannot overflow; infinities end at this limit
    // too.
    constexpr double kMax = 9.2e18;
    value = std::clamp(value, -kMax, kMax);
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace quorvel::heroes
