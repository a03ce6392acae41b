/*
 * Requests for the hero go through Hero(), which gives null while there is none, so they do
 * nothing until one is built. SetMainHero creates the hero and then hands the buttons their
 * skills; Start links the controller's three cast events to the OneUsedSkill methods, and
 * OnDestroy cuts those links. Update counts down to the next automatic skill, and Attack reads
 * that counter to choose between a skill and a shot.
 */
#include "heroes/slot/MainHeroIngame.h"
#include "heroes/HeroBattle.h"

#include "battle/CastleIngameController.h"
#include "battle/SkillGroupUI.h"
#include "data/PrefabsInGame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "heroes/HeroTemplateNames.h"
#include "heroes/main/MainHeroIngameController.h"
#include "heroes/skills/SkillHeroInGameUI.h"
#include "heroes/skills/SkillIngameController.h"
#include "heroes/targeting/InGameAreaClick.h"

namespace quorvel::heroes {

void MainHeroIngame::Awake() {
    // The auto-skill switch starts from the stored preference.
    _autoSkill = engine::Preferences::Shared().GetInt("AutoSkill", 1) != 0;
    if (!_skillIngamecontroller)
        _skillIngamecontroller = gameObject()->GetComponentInChildren<SkillIngameController>(true);
    // A slot that is already registered keeps its place; OnDestroy in turn clears the castle's
    // pointer only if it names this slot.
    if (auto* castle = battle::CastleIngameController::GetInstance(); castle && !castle->mainHero)
        castle->mainHero = this;
}

void MainHeroIngame::Start() {
    if (!_skillIngamecontroller) return;
    // Remembers which controller issued the tokens, so OnDestroy disconnects from that one even if
    // _skillIngamecontroller has changed. The handlers capture this and must not outlive the slot.
    subscribed_ = _skillIngamecontroller;
    t1_ = _skillIngamecontroller->UsedSkill1.Connect([this](engine::Vector2 d) { OneUsedSkill1(d); });
    t2_ = _skillIngamecontroller->UsedSkill2.Connect([this] { OneUsedSkill2(); });
    t3_ = _skillIngamecontroller->UsedSkill3.Connect([this](engine::Vector2 d) { OneUsedSkill3(d); });
}

void MainHeroIngame::OnDestroy() {
    if (auto* c = dynamic_cast<SkillIngameController*>(subscribed_.get())) {
        c->UsedSkill1.Disconnect(t1_);
        c->UsedSkill2.Disconnect(t2_);
        c->UsedSkill3.Disconnect(t3_);
    }
    if (auto* castle = battle::CastleIngameController::GetInstance(); castle && castle->mainHero == this)
        castle->mainHero = nullptr;
}

void MainHeroIngame::SetNextSkillIn(float seconds) {
    nextSkillTicks_ = engine::Time::DurationTicks(seconds);
    nextSkillSet_ = true;
    counterTimeNextSkill = seconds;
}

void MainHeroIngame::Update() {
    // Loaded late so that a value set before the first update counts. Afterwards the ticks are the
    // real counter and the seconds are rewritten from them, so a new delay has to go through
    // SetNextSkillIn.
    if (!nextSkillSet_) SetNextSkillIn(counterTimeNextSkill);
    nextSkillTicks_ -= engine::Time::deltaTicks();
    counterTimeNextSkill = static_cast<float>(engine::Time::ToSeconds(nextSkillTicks_));
}

MainHeroIngameController* MainHeroIngame::Hero() {
    if (!_mainHeroController && mainHero) _mainHeroController = mainHero->GetComponent<MainHeroIngameController>();
    return _mainHeroController;
}

void MainHeroIngame::FindSkillButtons() {
    auto* group = battle::SkillGroupUI::GetInstance();
    if (!group) return;
    SkillHeroInGameUI** mine[3] = {&_skill1UI, &_skill2UI, &_skill3UI};
    for (int i = 0; i < 3; ++i)
        if (!*mine[i]) *mine[i] = dynamic_cast<SkillHeroInGameUI*>(group->buttons[i]);
}

// Works on a copy, so later changes to the caller's model do not reach the hero or its buttons;
// the shared_ptr overload passes on the caller's own object.
void MainHeroIngame::SetMainHero(const CharacterModel& hero) { SetMainHero(std::make_shared<CharacterModel>(hero)); }

void MainHeroIngame::SetMainHero(const std::shared_ptr<CharacterModel>& hero) {
    if (!hero) return;
    FillPrefabsInGame(*PrefabsInGame::GetInstance());
    const std::string& name = PrefabsInGame::GetInstance()->GetMainHero(hero->charID);
    if (name.empty() || !engine::Templates::Exists(name)) {
        engine::Log::Error("no main hero template for hero " + std::to_string(hero->charID));
        return;
    }
    mainHero = engine::Templates::Instantiate(name, gameObject());
    if (!mainHero) return;
    mainHero->SetActive(true);
    mainHero->transform().localScale = engine::Vector3::One();
    mainHero->transform().SetPosition(transform().position());
    _mainHeroController = mainHero->GetComponent<MainHeroIngameController>();
    if (!_mainHeroController) return;
    _mainHeroController->SetMainHero(hero);
    FindSkillButtons();
    SkillHeroInGameUI* buttons[3] = {_skill1UI, _skill2UI, _skill3UI};
    for (int i = 0; i < 3; ++i) {
        // A hero with two skills fills the first two buttons and leaves the third as it was.
        // skillID counts from 1, so list index 0 becomes slot 1.
        if (!buttons[i] || static_cast<int>(hero->skillList.size()) <= i) continue;
        buttons[i]->skillID = i + 1;
        buttons[i]->_skillInGameController = _skillIngamecontroller;
        buttons[i]->SetSkillData(hero->skillList[i], hero);
    }
}

HeroDataModel* MainHeroIngame::GetHeroDataModel() {
    auto* hero = Hero();
    return hero ? hero->_heroDataModel.get() : nullptr;
}

void MainHeroIngame::Attack(engine::Vector2 direction, engine::GameObject* enemy) {
    auto* hero = Hero();
    if (!hero) return;
    auto* area = InGameAreaClick::GetInstance();
    // While the battlefield is held or a skill is running, the request is dropped, not queued.
    if (area && area->isHoldDown) return;
    if (hero->GetUsingSkilState()) return;
    // Attack can run before the first Update; without this the ticks would still be 0 and a skill
    // could go off at once instead of after the initial delay.
    if (!nextSkillSet_) SetNextSkillIn(counterTimeNextSkill);
    if (_autoSkill && nextSkillTicks_ <= 0) {
        // Buttons are tried in the order 1, 2, 3 and the first cast ends the call, so no shot is
        // fired and the next try is 5 s away. If none casts, the counter stays at or below 0, the
        // normal attack runs and the next call tries again.
        for (auto* button : {_skill1UI, _skill2UI, _skill3UI})
            if (button && button->AutoUsedSkill(enemy)) {
                SetNextSkillIn(5);
                return;
            }
    }
    hero->Attack(direction, enemy);
}

void MainHeroIngame::BulfFromAlly(const SkillModel& skill) {
    if (auto* hero = Hero()) hero->UsedPassiveSkill(skill);
}

void MainHeroIngame::SkillBulfActiveFromAllies(const SkillModel& skill) {
    if (auto* hero = Hero()) hero->UsedSkillBulfActive(skill);
}

void MainHeroIngame::TiedUpHero(float time) {
    if (auto* hero = Hero()) hero->TiedUpHero(time);
}

void MainHeroIngame::StunHero(float time) {
    if (auto* hero = Hero()) hero->StunHero(time);
}

void MainHeroIngame::UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf) {
    if (auto* hero = Hero()) hero->UsedSkillBulf(std::move(skillBulf));
}

void MainHeroIngame::OneUsedSkill1(engine::Vector2 direction) {
    if (auto* hero = Hero()) hero->UsedSkill1(direction);
}

void MainHeroIngame::OneUsedSkill2() {
    if (auto* hero = Hero()) hero->UsedSkill2();
}

void MainHeroIngame::OneUsedSkill3(engine::Vector2 direction) {
    if (auto* hero = Hero()) hero->UsedSkill3(direction);
}

// Uses the key that Awake reads, where a missing entry counts as on.
void MainHeroIngame::OnChangeAuto() {
    _autoSkill = !_autoSkill;
    StoreSwitch("AutoSkill", _autoSkill);
}

}  // namespace quorvel::heroes
