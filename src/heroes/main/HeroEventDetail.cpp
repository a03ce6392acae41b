/*
 * Looks up the named event once at start and listens to the skeleton's event signal, running the
 * callbacks and the delayed show on each match. A missing skeleton or unknown event name leaves
 * the component idle.
 */
#include "heroes/main/HeroEventDetail.h"

#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::heroes {

void HeroEventDetail::Start() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonRenderer>();
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    eventData_ = skeletonAnimation->skeleton().data().FindEvent(eventName);
    if (!eventData_) return;
    // Kept as a Ref so that OnDestroy disconnects only while the renderer still exists.
    subscribed_ = skeletonAnimation;
    token_ = skeletonAnimation->state().onEvent.Connect([this](const engine::TrackEntry&, const engine::Event& e) {
        if (e.data != eventData_) return;
        for (auto& action : eventAction)
            if (action) action();
        // A repeat event restarts the delay.
        showRoutine_.Stop();
        if (gameObject()->activeInHierarchy()) showRoutine_ = StartCoroutine(ShowEventDetail());
    });
}

void HeroEventDetail::OnDestroy() {
    if (auto* s = dynamic_cast<engine::SkeletonRenderer*>(subscribed_.get())) s->state().onEvent.Disconnect(token_);
}

engine::Routine HeroEventDetail::ShowEventDetail() {
    float scale = skeletonAnimation ? skeletonAnimation->timeScale() : 1;
    // A delay of 0.6 s at clip speed 2 waits 0.3 s.
    co_await engine::WaitSeconds(scale > 0 ? delayTime / scale : delayTime);
    if (eventShow && eventObj) eventObj->SetActive(true);
}

}  // namespace quorvel::heroes
