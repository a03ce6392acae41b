#include "app/Wiring.h"
#include "app/wiring/StandIns.h"
#include "heroes/HeroesServices.h"
#include "screens/MainController.h"

namespace quorvel::app {

// The battle's skill buttons open the hero screens' skill info popup.
void WireHeroes() {
    heroes::HeroesServices::Get().showSkillInfo = [](const data::SkillModel& skill, const data::CharacterModel&) {
        ScreenNotBuiltYet("the skill info popup", "the skill's name and description show in an alert");
        // The skill definitions carry their texts as they are shown.
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlert(skill.name, skill.description);
    };
}

}  // namespace quorvel::app
