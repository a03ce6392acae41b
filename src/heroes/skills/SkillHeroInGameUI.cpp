/*
 * Drives one skill button: it displays the skill, picks the controller call by slot and hero, and
 * runs the cooldown. SetSkillData must come first, because casts need readyToUsed, which it sets
 * only for a learned active skill. isUsedSkill locks the button during a countdown, and
 * CounterMandSkill releases it at the end. Some casts start their cooldown at once, others later
 * through the UsedSkill1 signal or CoundownSkill. A separate kill signal feeds the bonus damage
 * label.
 */
#include "heroes/skills/SkillHeroInGameUI.h"

#include <algorithm>
#include <cmath>

#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/HeroBattle.h"
#include "heroes/HeroesServices.h"
#include "heroes/skills/SkillIngameController.h"

namespace quorvel::heroes {

namespace {
void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

// Each level after the first takes off lvUpCoolDown: 10 s with 0.5 per level is 10 - 0.5 * 4 = 8 s
// at level 5. A negative result becomes 0.2 s, while exactly zero is kept and gives a countdown
// without steps.
float SkillHeroInGameUI::CooldownLength() const {
    if (!curSkill) return 0.2f;
    float c = curSkill->coolDown - curSkill->lvUpCoolDown * static_cast<float>(curSkill->level - 1);
    return c < 0 ? 0.2f : c;
}

// Kills count only up to maxStack. A bonus of 2 plus 0.5 per level, at level 4 with maxStack 10,
// gives (2 + 2) * 10 = 40 after 25 kills.
float SkillHeroInGameUI::KillBonus(int kills) const {
    if (!curSkill) return 0;
    return (curSkill->bonusDamageKill + curSkill->bonusDamageKillUpgrade * curSkill->level) *
           static_cast<float>(std::min(curSkill->maxStack, kills));
}

void SkillHeroInGameUI::SetFill(float amount) {
    fill_ = amount;
    if (imgBgFill) imgBgFill->fillAmount = amount;
}

void SkillHeroInGameUI::SetSkillData(const std::shared_ptr<SkillModel>& skill,
                                     const std::shared_ptr<CharacterModel>& hero) {
    if (!skill || !hero) return;
    // Only slot 1 listens for this signal, and subscribedController_ keeps a repeated SetSkillData
    // from connecting twice.
    if (skillID == 1 && _skillInGameController && !subscribedController_) {
        subscribedController_ = _skillInGameController;
        skill1Token_ = _skillInGameController->UsedSkill1.Connect([this](engine::Vector2 d) { OneUsedSkill1(d); });
    }
    if (bonusDamage) {
        bonusDamage->SetActive(skill->bonusDamageKill > 0);
        if (lblBonusDamage) lblBonusDamage->text = "0";
    }
    if (skill->bonusDamageKill > 0 && hero->evolutionLevel >= skill->characterEvolution)
        registerRoutine_ = StartCoroutine(RegisterEnemyDieEvent());
    curSkill = skill;
    curHero = hero;
    if (imgSkill)
        if (auto icon = SkillIconPath(skill->spritePath); !icon.empty()) imgSkill->sprite = icon;
    _isPassive = skill->Kind == SkillKind::Passive;
    if (lblLevel) lblLevel->text = "lv " + std::to_string(skill->level);
    notLearned = hero->evolutionLevel < skill->characterEvolution || hero->level < skill->characterLevel;
    // An unlearned skill is greyed and leaves here with readyToUsed off, which makes both
    // UsedSkill and AutoUsedSkill refuse it.
    if (notLearned) {
        SetShown(_imgActiveBorder, !_isPassive);
        SetShown(_imgPassiveBorder, _isPassive);
        SetShown(_autoCaseEffect, false);
        if (imgSkill) imgSkill->color = engine::Color{110, 110, 110, 255};
        readyToUsed = false;
        return;
    }
    if (imgSkill) imgSkill->color = engine::Color::White();
    if (_isPassive) {
        SetShown(_imgPassiveBorder, true);
        SetShown(_imgActiveBorder, false);
        readyToUsed = false;
        SetShown(_autoCaseEffect, true);
        return;
    }
    SetShown(_autoCaseEffect, false);
    SetShown(_imgActiveBorder, true);
    SetShown(_imgPassiveBorder, false);
    readyToUsed = true;
    // A newly set active skill starts locked for 5 s. Any older countdown is stopped first, or it
    // could release the lock early.
    isUsedSkill = true;
    counterTimeReset_.Stop();
    counterTimeReset_ = StartCoroutine(CounterMandSkill(5));
}

void SkillHeroInGameUI::UsedSkill(bool /*fromAuto*/) { UsedSkill(skillID); }

void SkillHeroInGameUI::UsedSkill(int slot) {
    if (!readyToUsed || isUsedSkill || _isPassive || !_skillInGameController || !curHero) return;
    auto* gp = battle::GamePlayController::GetInstance();
    auto slowDown = [gp] {
        if (gp)
            gp->SetTimeScale(0.2f);
        else
            engine::Time::SetTimeScale(0.2f);
    };
    switch (slot) {
        case 1:
            if (curHero->charID == 3) {
                _skillInGameController->UseSkill1Action();
            } else if (curHero->charID == 2) {
                _skillInGameController->UseSkill1Action();
                StartCooldown();
            } else {
                slowDown();
                // No cooldown starts here; OneUsedSkill1 does that when the controller raises
                // UsedSkill1.
                _skillInGameController->UsedLineSkill();
            }
            break;
        case 2:
            _skillInGameController->UseSkill2Action();
            StartCooldown();
            break;
        case 3:
            if (curHero->charID == 1) {
                slowDown();
                // The button goes along because AoeSkillControll calls CoundownSkill on the one it
                // is given, after its hit.
                _skillInGameController->UsedSkillAoe(curHero, this);
            } else {
                _skillInGameController->UseSkill3Action();
                StartCooldown();
            }
            break;
        default: engine::Log::Error("out of skill index"); break;
    }
}

// Returns true only when a cast was made and its cooldown started. Unlike a manual cast it needs
// no slow motion, and its slots share one StartCooldown at the end.
bool SkillHeroInGameUI::AutoUsedSkill(engine::GameObject* enemy) {
    if (!readyToUsed || isUsedSkill || _isPassive || !_skillInGameController) return false;
    switch (skillID) {
        case 3: _skillInGameController->AutoUsedSkill3(enemy, curHero, this); break;
        case 2: _skillInGameController->AutoUsedSkill2(enemy); break;
        case 1:
            if (curHero && curHero->charID == 3) {
                _skillInGameController->AutoUsedSkill1Hero3(enemy);
            } else if (!_skillInGameController->AutoUsedSkill1(enemy)) {
                // A line cast toward an enemy below the hero was dropped: no cooldown.
                return false;
            }
            break;
        default: engine::Log::Error("out of skill index"); return false;
    }
    StartCooldown();
    return true;
}

void SkillHeroInGameUI::OneUsedSkill1(engine::Vector2) { StartCooldown(); }

void SkillHeroInGameUI::SkillInfoAction() {
    if (!curSkill || !curHero) return;
    HeroesServices::Get().showSkillInfo(*curSkill, *curHero);
}

void SkillHeroInGameUI::CoundownSkill() { StartCooldown(); }

void SkillHeroInGameUI::StartCooldown() {
    isUsedSkill = true;
    counterTimeReset_.Stop();
    counterTimeReset_ = StartCoroutine(CounterMandSkill(CooldownLength()));
    // If the coroutine did not start, no countdown would release the lock, so it is released here.
    if (!counterTimeReset_) {
        SetFill(0);
        isUsedSkill = false;
    }
}

void SkillHeroInGameUI::ResetCooldown() {
    counterTimeReset_.Stop();
    // Stops a registration still waiting for the wave manager; a kill connection already made
    // stays until Unsubscribe.
    registerRoutine_.Stop();
    SetFill(0);
    isUsedSkill = false;
}

int SkillHeroInGameUI::CooldownTicks(float length) {
    // The countdown steps a tenth of a second while time remains: C / 0.1
    // steps, rounded up, counted as a whole number so that 5 s is 50 steps.
    if (!(length > 0)) return 0;
    // The small subtraction absorbs float error above a whole count: 0.3f * 10 is slightly more
    // than 3 and would round up to 4. A true fraction still rounds up, so 0.25 s gives 3 steps.
    return static_cast<int>(std::ceil(static_cast<double>(length) * 10.0 - 1e-4));
}

engine::Routine SkillHeroInGameUI::CounterMandSkill(float length) {
    const int steps = CooldownTicks(length);
    SetFill(1);
    for (int k = 0; k < steps; ++k) {
        // Computed from k and not by repeated subtraction, so errors don't add up: 5 s at k = 25
        // gives 2.5 / 5 = 0.5. A zero length has no steps and so never reaches this division.
        SetFill((length - 0.1f * static_cast<float>(k)) / length);
        co_await engine::WaitSeconds(0.1f);
    }
    SetFill(0);
    isUsedSkill = false;
}

// Looks for the wave manager once a second until it exists, then connects and remembers that
// instance for Unsubscribe.
engine::Routine SkillHeroInGameUI::RegisterEnemyDieEvent() {
    while (!battle::EnemyWaveManager::GetInstance()) co_await engine::WaitSeconds(1);
    auto* spawner = battle::EnemyWaveManager::GetInstance();
    subscribedSpawner_ = spawner;
    killToken_ = spawner->OnEnemyKill.Connect([this] { OnEnemyKill(); });
    co_await engine::NextFrame();
}

void SkillHeroInGameUI::OnEnemyKill() {
    if (!lblBonusDamage || !curSkill || !curHero || curHero->evolutionLevel < curSkill->characterEvolution) return;
    auto* spawner = battle::EnemyWaveManager::GetInstance();
    // Recomputed from the manager's kill total each time, so nothing accumulates here. The clamp
    // below keeps the rounded value within a 32-bit long.
    float b = KillBonus(spawner ? spawner->numbEnemyKill : 0);
    // "#." prints no decimals, and nothing for a value below one half.
    long rounded = std::lround(std::clamp(b, -1e9f, 1e9f));
    lblBonusDamage->text = rounded == 0 ? "" : std::to_string(rounded);
}

// A source that is already gone gives a null cast and is skipped. Both refs are cleared, so a
// second call does nothing.
void SkillHeroInGameUI::Unsubscribe() {
    if (auto* c = dynamic_cast<SkillIngameController*>(subscribedController_.get()))
        c->UsedSkill1.Disconnect(skill1Token_);
    if (auto* s = dynamic_cast<battle::EnemyWaveManager*>(subscribedSpawner_.get()))
        s->OnEnemyKill.Disconnect(killToken_);
    subscribedController_.reset();
    subscribedSpawner_.reset();
}

void SkillHeroInGameUI::OnDestroy() { Unsubscribe(); }

}  // namespace quorvel::heroes
