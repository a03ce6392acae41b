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
    SceneManager::Register(scene, [scene, titleKey, noteKey](Scene&) {
        GameObject* root = GameObject::Create(scene + "Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* bg = ScreenKit::Fill(root, "Background");
        ScreenKit::AddImage(bg, "title_background")->raycastTarget = false;
        GameObject* dim = ScreenKit::Fill(root, "Dim");
        ScreenKit::AddImage(dim, "", ScreenKit::kDim)->raycastTarget = false;

        auto* store = GameSession::Current().Find<data::PlayerManager>();
        const PlayerDataModel* player = store ? store->_playerdata.get() : nullptr;
        if (player) {
            ScreenKit::CurrencyChip(root, "icon_coin", VqHelper::FormatGameMoney(player->money), 60, 70);
            ScreenKit::CurrencyChip(root, "icon_gem", VqHelper::FormatGameMoney(player->diamond), 400, 70);
            ScreenKit::CurrencyChip(root, "icon_stamina", VqHelper::FormatGameMoney(player->stamina), 740, 70);
        }
        GameObject* panel = ScreenKit::Panel(root, "panel_stone", {90, 640, 900, 560}, nullptr);
        ScreenKit::Ribbon(root, Lang::GetInstance()->getString(titleKey), {140, 570, 800, 150}, 64);
        ScreenKit::Label(panel, Lang::GetInstance()->getString(noteKey), {60, 140, 780, 300},
                         {.size = 44, .color = ScreenKit::kParchment, .display = false, .outline = 3});
        ScreenKit::Label(panel, scene, {60, 440, 780, 60},
                         {.size = 30, .color = ScreenKit::kGold, .display = false, .outline = 2});
    });
}

void PlaceholderScene::RegisterAll() { Register("Home_scene_2", "placeholder_home_title", "placeholder_home_note"); }

}  // namespace quorvel::screens
