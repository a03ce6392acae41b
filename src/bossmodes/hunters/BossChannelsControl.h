#pragma once
// The channel bar over a hunter boss's head. A channel starts the bar half
// full; it grows by itself every 0.1 s of game time and the heroes' hits drain
// it. Full: the success notice (the boss gets the skill's reward). Emptied by
// a hit, or 20 s gone: the fail notice (the boss is stunned). Every hero hit
// on a hunter boss also passes here on its way to the PvP damage counter.
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
class RectRenderer;
}  // namespace engine

namespace quorvel::bossmodes {

class BossChannelsControl : public engine::Component {
public:
    // 200 steps of 0.1 s.
    static constexpr float kLimitSeconds = 20;
    static constexpr float kStep = 0.1f;

    engine::GameObject* progressObj = nullptr;
    engine::GameObject* particleChanels = nullptr;
    engine::RectRenderer* sprProgress = nullptr;
    float curDefence = 0;
    float totalDefence = 0;
    engine::Signal<> OnChannelsSuccesDelegate;
    engine::Signal<> OnChannelsFailDelegate;
    float progressStart = 0;
    data::SkillModel curSkillModel;
    engine::RoutineHandle progressSkill;
    bool isProgressing = false;
    // A clone's bar never feeds the PvP counter.
    bool feedsPvpDamage = true;

    // Begins a channel; a channel still running ends without a result.
    void SetChannelsData(const data::SkillModel& skillModel, float total);
    // A hero hit's raw damage.
    void OnHitDamage(float damage);
    void ShowBossParticle(bool show);
    // Ends a running channel without a result and hides the bar.
    void StopChannel();
    float FillWidth() const;

protected:
    void Start() override;

private:
    engine::Routine ProgressChannels();
    void Redraw();
    void Hide();
    void Fail();
};

}  // namespace quorvel::bossmodes
