#include "home/heroes/HeroPackUI.h"

#include "battle/SceneChange.h"
#include "data/GameDataManager.h"
#include "home/HomeServices.h"
#include "home/heroes/HeroHomeTab.h"
#include "home/heroes/HeroUIController.h"

namespace quorvel::home {

void HeroPackUI::SetHeroPack(int pack) {
    packID = pack;
    if (pack <= 0) return;
    if (auto* t = lblPrice.get()) t->text = HomeServices::Get().heroPackPrice(pack);
}

void HeroPackUI::BuyAction() {
    if (packID > 0) HomeServices::Get().buyHeroPack(packID);
}

void HeroPackUI::TrialAction() {
    auto* dm = data::GameDataManager::instance.get();
    auto* tab = HeroHomeTab::GetInstance();
    HeroUIController* panel = tab ? tab->GetCurrentHero() : nullptr;
    if (!dm || !panel || !panel->curHero) return;
    dm->trialTestHero = panel->curHero->charID;
    battle::GoToScene(kTrialScene);
}

}  // namespace quorvel::home
