#pragma once
// The battle scene's registry of hero and effect templates (template names
// for engine::Templates). A lookup outside its table gives "" and logs one
// line.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace quorvel::data {

class PrefabsInGame : public engine::Component {
public:
    std::string prefabsCritDamage, prefabsEnemyHitBlood, prefabsEnemyDie;
    std::vector<std::string> prefabsMainHero;
    std::vector<std::string> prefabsSupport;

    // The registry of the battle scene; without one, an empty registry whose
    // templates are all missing.
    static PrefabsInGame* GetInstance();

    const std::string& GetPrefabCrit() const { return prefabsCritDamage; }
    const std::string& GetPrefabEnemyHitBlood() const { return prefabsEnemyHitBlood; }
    const std::string& GetPrefabEnemyDie() const { return prefabsEnemyDie; }
    const std::string& GetMainHero(int heroId) const;
    const std::string& GetPrefabsSupport(int supportId) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
};

}  // namespace quorvel::data
