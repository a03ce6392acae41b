#include "battle/BattleNames.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeNames.h"
#include "home/HomeWidgets.h"
#include "home/heroes/HeroUIController.h"
#include "home/lineup/UpgradePopupControl.h"
#include "home/templates/HomeBuilders.h"
#include "shell/GameSession.h"
#include "shell/ScreenKit.h"

// The upgrade popup the battle opens from its end popups: the main hero's
// panel with its level-up, and the castle upgrade screen, on two tabs.

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using widgets::Tr;

namespace {

void UpgradePopup(GameObject& root) {
    root.name = "PopupUpgrade";
    // A canvas of its own: the battle makes it at the scene root.
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<Canvas>();
    K::AddImage(&root, "", K::kDim);
    auto* control = root.AddComponent<UpgradePopupControl>();
    GameObject* panel = K::Panel(&root, "panel_stone", {20, 300, 1040, 1320}, nullptr);
    Ref<GameObject> self(&root);
    Button* back = K::MakeButton(panel, "grey", Tr("back"), {30, 1210, 300, 90}, 38);
    control->langBack = Ref<Text>(back->gameObject()->GetComponentInChildren<Text>(true));
    back->onClick.Connect([self] {
        if (auto* g = self.get()) g->SetActive(false);
    });
    // The heroes section: the hero that fights, with its level-up.
    GameObject* heroes = K::Fill(panel, "Heroes");
    HeroUIController* hero = widgets::HeroPanel(heroes, 20, 120, 1000, 720, true, nullptr);
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    if (auto main = dm ? dm->GetMainHero() : nullptr) hero->SetHeroData(main);
    // The castle section: the castle upgrade screen.
    GameObject* castle = K::Fill(panel, "Castle");
    if (Templates::Exists(templates::kCastleScreen)) Templates::Instantiate(templates::kCastleScreen, castle);
    castle->SetActive(false);
    Ref<GameObject> h(heroes), c(castle);
    auto tabs = widgets::TabRow(panel, {"HEROES", "CASTLE"}, 30, 24, 980, 80, 38, [h, c](int tab) {
        if (auto* g = h.get()) g->SetActive(tab == 0);
        if (auto* g = c.get()) g->SetActive(tab == 1);
    });
    control->langHeroes = Ref<Text>(tabs[0]->gameObject()->GetComponentInChildren<Text>(true));
    control->langCastle = Ref<Text>(tabs[1]->gameObject()->GetComponentInChildren<Text>(true));
}

}  // namespace

void RegisterUpgradePopup() {
    if (!Templates::Exists(battle::templates::kPopupUpgrade))
        Templates::Register(battle::templates::kPopupUpgrade, [](GameObject& root, bool&) { UpgradePopup(root); });
}

}  // namespace quorvel::home
