/*
 * Keeps one pooled icon per skill, keyed by the address of the skill model, so that object must
 * outlive its entry. Adding a buff creates or reuses the icon, and active skills also start a
 * coroutine that blinks it and returns it to the pool. Passive ones get no removal timer.
 */
#include "heroes/buffs/BuffDebuffUIController.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePlayController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/pool/PoolManager.h"
#include "heroes/buffs/BuffInfoUI.h"

namespace quorvel::heroes {

namespace {
constexpr const char* kBuffPool = "BuffUI";
}  // namespace

void BuffDebuffUIController::Awake() {
    if (!_gridGroup) _gridGroup = gameObject();
    if (auto* gp = battle::GamePlayController::GetInstance(); gp && !gp->buffBar) gp->buffBar = this;
}

void BuffDebuffUIController::OnDestroy() {
    // Only the registered bar clears the pointer, so destroying another one leaves it in place.
    if (auto* gp = battle::GamePlayController::GetInstance(); gp && gp->buffBar == this) gp->buffBar = nullptr;
}

BuffInfoUI* BuffDebuffUIController::IconOf(const SkillModel& skill) const {
    auto it = _dicBuffDebuff.find(&skill);
    return it == _dicBuffDebuff.end() ? nullptr : it->second.icon.get();
}

void BuffDebuffUIController::AddBuff(const SkillModel& skill) {
    auto it = _dicBuffDebuff.find(&skill);
    BuffInfoUI* icon = it != _dicBuffDebuff.end() ? it->second.icon.get() : nullptr;
    if (!icon) {
        if (_buffUIPrefab.empty() || !engine::Templates::Exists(_buffUIPrefab)) return;
        auto* obj = engine::PoolManager::Get().Spawn(kBuffPool, _buffUIPrefab, {}, 0, _gridGroup);
        if (!obj) return;
        obj->transform().localPosition = {0, 0, 0};
        icon = obj->GetComponent<BuffInfoUI>();
        if (!icon) return;
    }
    icon->Init(skill);
    Entry& entry = _dicBuffDebuff[&skill];
    entry.icon = icon;
    // A repeated buff restarts its time; left running, the earlier timer would take the icon away
    // too soon.
    entry.removal.Stop();
    if (skill.Kind == SkillKind::Active) entry.removal = StartCoroutine(RemoveBulfActive(&skill, skill.duaration));
}

// A 10 s buff waits 8 s and blinks for the last 2; one of 2 s or less starts blinking at once.
// Opacity falls from 1 toward 0 every 0.4 s: at 0.5 s into the blink the phase is 0.25 and the
// opacity 0.75.
engine::Routine BuffDebuffUIController::RemoveBulfActive(const SkillModel* skill, float duration) {
    if (duration - 2 > 0) co_await engine::WaitSeconds(duration - 2);
    float blink = 0;
    while (blink < 2) {
        co_await engine::NextFrame();
        blink += engine::Time::deltaTime();
        float phase = std::fmod(blink, 0.4f) / 0.4f;
        if (auto* icon = IconOf(*skill)) icon->SetOpacity(1 - phase);
    }
    RemoveIcon(skill);
}

void BuffDebuffUIController::RemoveIcon(const SkillModel* skill) {
    auto it = _dicBuffDebuff.find(skill);
    if (it == _dicBuffDebuff.end()) return;
    if (auto* icon = it->second.icon.get()) {
        // Opacity is restored before the icon goes back to the pool, or its next user could start
        // out faded.
        icon->SetOpacity(1);
        engine::PoolManager::Get().Despawn(icon->gameObject());
    }
    _dicBuffDebuff.erase(it);
}

}  // namespace quorvel::heroes
