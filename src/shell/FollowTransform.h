#pragma once
// A point of a curved line that sits on a target object and keeps its line
// refreshed.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "shell/CurvedLineRenderer.h"

namespace quorvel::shell {

class FollowTransform : public engine::Component {
public:
    engine::Ref<engine::GameObject> _target;
    engine::Ref<CurvedLineRenderer> line;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace quorvel::shell
