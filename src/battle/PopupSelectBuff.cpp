/*
 * Builds a popup of three buff cards from code and turns a tap on one into a buff for the zone
 * run. The registered builder lays out the cards, wires their buttons and fills buffItemList;
 * ShowEffect then deals shuffled kinds into that list. A tap passes the card's current config to
 * OnSelectBuff, so cards must be dealt before they are tapped.
 */
#include "battle/PopupSelectBuff.h"

#include "battle/BattleNames.h"
#include "battle/SelectBuffItem.h"
#include "battle/SelectBuffUI.h"
#include "battle/ZoneModeController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::battle {

using engine::GameObject;
using engine::TextAnchor;

void PopupSelectBuff::ShowEffect() { SelectBuffUI::Deal(SelectBuffUI::Shuffled(Asset()), buffItemList); }

// Without a popup host the object is just switched off. `config` refers to the tapped card's own
// member and is still read after the close, so the card has to outlive the closing.
void PopupSelectBuff::OnSelectBuff(const ZoneModeBuffConfig& config) {
    if (popupController)
        popupController->ClosePopup();
    else
        gameObject()->SetActive(false);
    ZoneModeController::GetInstance()->AddBuff(config.MakeBuff());
}

namespace {

engine::ui::Image* Picture(GameObject* g, const std::string& sprite) {
    auto* img = g->AddComponent<engine::ui::Image>();
    img->sprite = sprite;
    return img;
}

void BuildPopupSelectBuff(GameObject& root, bool& activate) {
    root.name = "PopupSelectBuff";
    auto* popup = root.AddComponent<PopupSelectBuff>();
    const shell::ScreenKit::PopupFrameParts frame = shell::ScreenKit::PopupFrameOn(
        &root, shell::Lang::GetInstance()->getString("zone_choose_buff"), 960, 780, -1, false);
    popup->popupController = shell::ScreenKit::AnimateFrame(frame);
    popup->popupController->_destroy = false;
    for (int i = 0; i < 3; ++i) {
        // Cards start at 45, 345 and 645; at 270 wide they leave gaps of 30, and the last ends at
        // 915, 45 short of the 960 frame.
        GameObject* card = shell::ScreenKit::Place(frame.panel, "BuffCard", 45.0f + i * 300.0f, 190, 270, 500);
        Picture(card, "battle/buff_card");
        auto* item = card->AddComponent<SelectBuffItem>();
        GameObject* icon = shell::ScreenKit::Place(card, "Icon", 55, 44, 160, 160);
        item->icon = engine::Ref<engine::ui::Image>(Picture(icon, "battle/buff_damage"));
        item->icon->preserveAspect = true;
        // The icon ignores raycasts, so a tap on it reaches the card's button.
        item->icon->raycastTarget = false;
        item->tmpName = engine::Ref<engine::ui::Text>(shell::ScreenKit::Label(
            card, "", {10, 225, 250, 60}, {.size = 36, .color = shell::ScreenKit::kGold, .outline = 4}));
        item->tmpDes = engine::Ref<engine::ui::Text>(shell::ScreenKit::Label(
            card, "", {22, 292, 226, 170}, {.size = 28, .color = shell::ScreenKit::kParchment, .display = false}));
        // A tap takes the card's buff (no preselected card to confirm).
        auto* button = card->AddComponent<engine::ui::Button>();
        // The handler reads config at tap time, so a later deal needs no rewiring; the Refs make
        // it do nothing once card or popup is gone.
        engine::Ref<SelectBuffItem> picked(item);
        engine::Ref<PopupSelectBuff> owner(popup);
        button->onClick.Connect([picked, owner] {
            if (auto* p = owner.get())
                if (auto* it = picked.get()) p->OnSelectBuff(it->config);
        });
        popup->buffItemList.push_back(item);
    }
    activate = false;
}

}  // namespace

void RegisterPopupSelectBuff() {
    if (engine::Templates::Exists(templates::kPopupSelectBuff)) return;
    engine::Templates::Register(templates::kPopupSelectBuff, BuildPopupSelectBuff);
}

}  // namespace quorvel::battle
