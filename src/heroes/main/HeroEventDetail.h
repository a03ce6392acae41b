#pragma once
// Connects a named event inside a skeleton's clips to callbacks: each time
// the event fires the callbacks run, and an object may be shown after a delay
// (divided by the clip speed when that is above 0).
#include <functional>
#include <string>
#include <vector>
#include "heroes/DataNames.h"

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {
class SkeletonRenderer;
struct EventData;
}  // namespace engine

namespace quorvel::heroes {

class HeroEventDetail : public engine::Component {
public:
    engine::SkeletonRenderer* skeletonAnimation = nullptr;
    std::string eventName;
    float delayTime = 0;
    engine::GameObject* eventObj = nullptr;
    bool eventShow = false;
    std::vector<std::function<void()>> eventAction;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowEventDetail();
    const engine::EventData* eventData_ = nullptr;
    engine::SignalToken token_ = 0;
    engine::Ref<engine::Component> subscribed_;
    engine::RoutineHandle showRoutine_;
};

// Markers that name which clip event a hook serves.
class AttackStartEvent : public HeroEventDetail {};
class AttackEndEvent : public HeroEventDetail {};
class MoveEndEvent : public HeroEventDetail {};
class Skill1StartEvent : public HeroEventDetail {};
class Skill1EndEvent : public HeroEventDetail {};
class Skill2StartEvent : public HeroEventDetail {};
class Skill2EndEvent : public HeroEventDetail {};
class Skill3StartEvent : public HeroEventDetail {};
class Skill3EndEvent : public HeroEventDetail {};

}  // namespace quorvel::heroes
