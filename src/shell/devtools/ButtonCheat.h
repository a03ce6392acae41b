#pragma once
// The hidden button of the cheat panel: a click (for the click kind) or a
// hold of 1.5 s (any kind) opens the panel.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace quorvel::shell {

enum class CheatPanelType { Ingame = 0, UI = 1 };
enum class ButtonAction { Click = 0, Hold = 1, Swipe = 2 };

// The cheat panel: one object for the run, shown and hidden.
class CheatPanel : public engine::Component {
public:
    static constexpr const char* CheatPanelPath = "Prefabs/CheatCanvas";
    static CheatPanel* GetInstance();
    // Ends the cooldowns of the battle's three skill buttons.
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    void ResetSkills();

private:
};

class ButtonCheat : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    int _panelType = static_cast<int>(CheatPanelType::UI);
    ButtonAction _action = ButtonAction::Click;
    float _holdDuration = 1.5f;
    engine::Ref<engine::ui::Button> _button;
    bool _pressed = false;
    float _timer = 0;

    void OnPointerDown(const engine::ui::PointerEventData&) override;
    void OnPointerUp(const engine::ui::PointerEventData&) override;
    // Opens the panel; a panel type out of range throws.
    void OpenPanel();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace quorvel::shell
