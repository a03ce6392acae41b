#pragma once
// The touch effect of the whole run: where a single touch ends, a spark from
// the effect pool; and the tab bar's button effect.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace quorvel::shell {

class GameTouchScreen : public engine::Component {
public:
    static GameTouchScreen* GetInstance() { return engine::SceneInstance<GameTouchScreen>::Get(); }

    std::string _touchFXPrefab;        // template name of the touch effect
    std::string _buttonTouchFXPrefab;  // template name of the tab-button effect
    std::string _spawnPool = "TouchFX";
    engine::Ref<engine::Camera> _camera;

    void ShowButtonFX(engine::Vector3 position);

protected:
    void Start() override;
    void Update() override;

private:
};

}  // namespace quorvel::shell
