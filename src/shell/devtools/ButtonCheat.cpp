/*
 * Opens a hidden cheat panel from a button. A press starts a timer that the per-frame update
 * advances until the hold time is reached, and a button set to Click also opens the panel from its
 * click event. Both ways end in OpenPanel, which asks for the shared panel and shows it. The panel
 * is built on first request, from the prefab if there is one and otherwise from code.
 */
#include "shell/devtools/ButtonCheat.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/ScreenKit.h"
#include "shell/ShellServices.h"

namespace quorvel::shell {
using namespace engine;

CheatPanel* CheatPanel::GetInstance() {
    if (auto* live = engine::SceneInstance<CheatPanel>::Get()) return live;
    GameObject* g = Templates::Exists(CheatPanelPath) ? Templates::Instantiate(CheatPanelPath) : nullptr;
    if (!g) {
        // The plain panel: a canvas with the skill reset and a close button.
        g = GameObject::Create("CheatCanvas");
        g->AddComponent<ui::RectTransform>();
        g->AddComponent<ui::Canvas>()->sortingOrder = 900;
        GameObject* panel = quorvel::shell::ScreenKit::Panel(g, "panel_dark", {240, 700, 600, 420}, "Cheats");
        ui::Button* reset =
            quorvel::shell::ScreenKit::MakeButton(panel, "orange", "Reset skills", {80, 120, 440, 100}, 40);
        ui::Button* close = quorvel::shell::ScreenKit::MakeButton(panel, "grey", "Close", {80, 260, 440, 100}, 40);
        reset->onClick.Connect([] { CheatPanel::GetInstance()->ResetSkills(); });
        close->onClick.Connect([] { CheatPanel::GetInstance()->Hide(); });
    }
    DontDestroyOnLoad(g);
    // A prefab may already carry the component; adding it only when missing avoids a second one on
    // the same object.
    auto* panel = g->GetComponent<CheatPanel>();
    if (!panel) panel = g->AddComponent<CheatPanel>();
    engine::SceneInstance<CheatPanel>::Publish(panel, *panel);
    // A new panel starts hidden, so a caller must still call Show.
    g->SetActive(false);
    return panel;
}

void CheatPanel::ResetSkills() { quorvel::shell::ShellServices::Get().resetSkills(); }

void ButtonCheat::Awake() { _button = Ref<ui::Button>(GetComponent<ui::Button>()); }

void ButtonCheat::Start() {
    // Hold and Swipe buttons get no click handler and rely on the hold timer in Update.
    if (_action == ButtonAction::Click)
        if (auto* b = _button.get())
            b->onClick.Connect([self = Ref<ButtonCheat>(this)] {
                if (auto* s = self.get()) s->OpenPanel();
            });
}

void ButtonCheat::OnPointerDown(const ui::PointerEventData&) {
    _pressed = true;
    _timer = 0;
}

void ButtonCheat::OnPointerUp(const ui::PointerEventData&) {
    _pressed = false;
    _timer = 0;
}

void ButtonCheat::Update() {
    if (!_pressed) return;
    _timer += Time::deltaTime();
    if (_timer >= _holdDuration) {
        // Clearing the press before opening makes one hold open the panel once; the next needs a
        // fresh pointer-down.
        _pressed = false;
        _timer = 0;
        OpenPanel();
    }
}

void ButtonCheat::OpenPanel() {
    switch (_panelType) {
        case static_cast<int>(CheatPanelType::Ingame):
        case static_cast<int>(CheatPanelType::UI): CheatPanel::GetInstance()->Show(); return;
        default: throw std::out_of_range("ButtonCheat: unknown cheat panel type");
    }
}

}  // namespace quorvel::shell
