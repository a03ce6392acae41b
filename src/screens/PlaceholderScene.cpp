#include "screens/PlaceholderScene.h"

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"
#include "shell/VqHelper.h"

namespace quorvel::screens {
using namespace quorvel::data;
namespace {
using namespace engine;
using namespace engine::ui;
}  // namespace

void PlaceholderScene::Register(const std::string& scene, const std::string& titleKey, const std::string& noteKey) {
    if (SceneManager::Exists(scene)) return;
    // The three strings are captured by copy, since the builder outlives this call and the
    // references passed to it.
    SceneManager::Register(scene, [scene, titleKey, noteKey](Scene&) {
        GameObject* root = GameObject::Create(scene + "Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* bg = shell::ScreenKit::Fill(root, "Background");
        shell::ScreenKit::AddImage(bg, "title_background")->raycastTarget = false;
        GameObject* dim = shell::ScreenKit::Fill(root, "Dim");
        shell::ScreenKit::AddImage(dim, "", shell::ScreenKit::kDim)->raycastTarget = false;

        // Either the store or its player model may be missing; the chips are then left out and the
        // rest of the scene is still built.
        auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
        const PlayerDataModel* player = store ? store->_playerdata.get() : nullptr;
        if (player) {
            shell::ScreenKit::CurrencyChip(root, "icon_coin", shell::VqHelper::FormatGameMoney(player->money), 60, 70);
            shell::ScreenKit::CurrencyChip(root, "icon_gem", shell::VqHelper::FormatGameMoney(player->diamond), 400,
                                           70);
            shell::ScreenKit::CurrencyChip(root, "icon_stamina", shell::VqHelper::FormatGameMoney(player->stamina), 740,
                                           70);
        }
        GameObject* panel = shell::ScreenKit::Panel(root, "panel_stone", {90, 640, 900, 560}, nullptr);
        // Added to the root after the panel, not inside it: its box runs from y 570 to 720 and so
        // overlaps the panel's edge at 640.
        shell::ScreenKit::Ribbon(root, shell::Lang::GetInstance()->getString(titleKey), {140, 570, 800, 150}, 64);
        shell::ScreenKit::Label(panel, shell::Lang::GetInstance()->getString(noteKey), {60, 140, 780, 300},
                                {.size = 44, .color = shell::ScreenKit::kParchment, .display = false, .outline = 3});
        shell::ScreenKit::Label(panel, scene, {60, 440, 780, 60},
                                {.size = 30, .color = shell::ScreenKit::kGold, .display = false, .outline = 2});
    });
}

void PlaceholderScene::RegisterAll() { Register("Home_scene_2", "placeholder_home_title", "placeholder_home_note"); }

}  // namespace quorvel::screens
