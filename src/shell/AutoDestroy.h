#pragma once
// Hands a pooled object back to its pool after a delay of game time (so a
// pause or slow motion stretches it).
#include <string>

#include "engine/Component.h"

namespace quorvel::shell {

class AutoDestroy : public engine::Component {
public:
    std::string _poolName;
    bool _autoDespawn = false;
    float _autoDespawnDuration = 0.5f;

    void StartDespawn(const std::string& poolName, float afterTime);

protected:
    void OnEnable() override;

private:
    void Return();
};

}  // namespace quorvel::shell
