/*
 * Places an ally in its slot: looks the template up by id, instantiates it under this object,
 * hands the hero to its controller and then applies the main hero's team passives. The other
 * methods forward attacks, stuns and buffs to that controller. With no controller they do nothing,
 * and the data model is null.
 */
#include "heroes/allies/AlliesHeroIngame.h"

#include "battle/CastleIngameController.h"
#include "data/PrefabsInGame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "heroes/HeroTemplateNames.h"
#include "heroes/allies/SupportHeroInGameController.h"
#include "heroes/main/MainHeroIngameController.h"
#include "heroes/slot/MainHeroIngame.h"

namespace quorvel::heroes {

void AlliesHeroIngame::SetAlliesHero(const CharacterModel& hero, int showSkill) {
    // The slot gets its own copy of the hero here, while the overload below shares the caller's
    // object.
    SetAlliesHero(std::make_shared<CharacterModel>(hero), showSkill != 0);
}

void AlliesHeroIngame::SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill) {
    if (!hero) return;
    curHero = hero;
    // Must come before the lookup, so that an empty holder has its support names by then; names
    // already there are kept.
    FillPrefabsInGame(*PrefabsInGame::GetInstance());
    const std::string& name = PrefabsInGame::GetInstance()->GetPrefabsSupport(hero->charID);
    if (name.empty() || !engine::Templates::Exists(name)) {
        engine::Log::Error("no ally template for ally " + std::to_string(hero->charID));
        return;
    }
    alliesHero = engine::Templates::Instantiate(name, gameObject());
    if (!alliesHero) return;
    alliesHero->SetActive(true);
    alliesHero->transform().SetPosition(transform().position());
    heroController = alliesHero->GetComponent<SupportHeroInGameController>();
    if (!heroController) return;
    heroController->SetAlliesHero(hero, showSkill);
    // The hero is placed first: share its team passives with this ally now.
    if (auto* castle = battle::CastleIngameController::GetInstance())
        if (auto* slot = dynamic_cast<MainHeroIngame*>(castle->mainHero))
            if (auto* main = slot->Hero())
                for (const SkillModel* skill : main->TeamPassives()) heroController->BulfFromMainHeroSkill(*skill);
}

HeroDataModel* AlliesHeroIngame::GetHeroDataModel() {
    return heroController ? heroController->GetHeroDataModel().get() : nullptr;
}

void AlliesHeroIngame::Attack(enemies::Enemy* enemy) {
    if (heroController) heroController->AttachNormal(enemy);
}

void AlliesHeroIngame::StunHero(float time) {
    if (heroController) heroController->StunHero(time);
}

void AlliesHeroIngame::BulfFromMainHeroSkill(const SkillModel& skill) {
    if (heroController) heroController->BulfFromMainHeroSkill(skill);
}

void AlliesHeroIngame::UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf) {
    if (heroController) heroController->UsedSkillBulf(std::move(skillBulf));
}

}  // namespace quorvel::heroes
