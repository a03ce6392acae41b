/*
 * Keeps one touch-effect object alive across scene loads and spawns pooled effects where a single
 * touch ends or where a caller asks; a later duplicate destroys itself in Start.
 */
#include "shell/GameTouchScreen.h"

#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"

namespace quorvel::shell {
using namespace engine;

void GameTouchScreen::Start() {
    if (engine::SceneInstance<GameTouchScreen>::Get() && engine::SceneInstance<GameTouchScreen>::Get() != this) {
        Destroy(gameObject());
        return;
    }
    engine::SceneInstance<GameTouchScreen>::Publish(this, *this);
    DontDestroyOnLoad(gameObject());
}

void GameTouchScreen::Update() {
    // Only the published instance spawns, so a duplicate that still gets an update adds no second
    // spark.
    if (engine::SceneInstance<GameTouchScreen>::Get() != this) return;
    const Input& in = Input::Current();
    if (in.touchCount() != 1 || !in.GetMouseButtonUp(0)) return;
    // Looked up when unset, because this object outlives the scenes whose cameras it uses.
    if (!_camera) _camera = Ref<Camera>(Camera::main());
    Camera* cam = _camera.get();
    if (!cam || _touchFXPrefab.empty() || _spawnPool.empty()) return;
    PoolManager::Get().Spawn(_spawnPool, _touchFXPrefab, cam->ScreenToWorldPoint(in.mousePosition()));
}

void GameTouchScreen::ShowButtonFX(Vector3 position) {
    if (_buttonTouchFXPrefab.empty() || _spawnPool.empty()) return;
    PoolManager::Get().Spawn(_spawnPool, _buttonTouchFXPrefab, position);
}

}  // namespace quorvel::shell
