#pragma once
// The battle HUD's buff bar: one icon per skill while its buff lasts. A
// timed buff's icon blinks for its last 2 s and goes when the buff ends; a
// passive's stays for the battle. Adding a skill that already has an icon
// refreshes it and restarts its timer.
#include <map>
#include <string>
#include "heroes/DataNames.h"

#include "battle/IBattleHud.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class BuffInfoUI;

class BuffDebuffUIController : public engine::Component, public battle::IBuffBar {
public:
    // The icon template, built from the "BuffUI" pool.
    std::string _buffUIPrefab;
    engine::GameObject* _gridGroup = nullptr;

    void AddBuff(const SkillModel& skill) override;
    size_t IconCount() const { return _dicBuffDebuff.size(); }
    BuffInfoUI* IconOf(const SkillModel& skill) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Ref<BuffInfoUI> icon;
        engine::RoutineHandle removal;
    };
    engine::Routine RemoveBulfActive(const SkillModel* skill, float duration);
    void RemoveIcon(const SkillModel* skill);

    std::map<const SkillModel*, Entry> _dicBuffDebuff;
};

}  // namespace quorvel::heroes
