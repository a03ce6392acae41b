/*
 * Connects a click sound to the widget on the component's own object. Start() builds one callback
 * and offers it to the two hooks; after that the widget's event leads to PlayClick() and the sound
 * manager. The hooks are shared by all instances and read only in Start(), so replacing one
 * affects only components that start later.
 */
#include "shell/ButtonSound.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace quorvel::shell {
namespace {

// The UI toolkit's button and toggle.
bool HookButton(engine::GameObject& object, std::function<void()> onClick) {
    auto* button = object.GetComponent<engine::ui::Button>();
    if (!button) return false;
    button->onClick.Connect(std::move(onClick));
    return true;
}

bool HookToggle(engine::GameObject& object, std::function<void()> onClick) {
    auto* toggle = object.GetComponent<engine::ui::Toggle>();
    if (!toggle) return false;
    toggle->onValueChanged.Connect([onClick = std::move(onClick)](bool) { onClick(); });
    return true;
}

// The function-local static is built on first use, so a hook can be set from other start-up code
// without depending on initialisation order.
ButtonSound::WidgetHook& ButtonHook() {
    static ButtonSound::WidgetHook hook = HookButton;
    return hook;
}

ButtonSound::WidgetHook& ToggleHook() {
    static ButtonSound::WidgetHook hook = HookToggle;
    return hook;
}

}  // namespace

void ButtonSound::SetButtonHook(WidgetHook hook) { ButtonHook() = hook ? std::move(hook) : HookButton; }

void ButtonSound::SetToggleHook(WidgetHook hook) { ToggleHook() = hook ? std::move(hook) : HookToggle; }

void ButtonSound::PlayClick() { SoundManager::GetInstance()->PlaySound(_soundFx, 1.0f); }

void ButtonSound::Awake() { _rectTrans = GetComponent<engine::ui::RectTransform>(); }

void ButtonSound::Start() {
    // The callback holds a weak handle: a widget that outlives this component
    // then plays nothing.
    engine::Ref<ButtonSound> self(this);
    auto play = [self]() {
        if (ButtonSound* s = self.get()) s->PlayClick();
    };
    // A true answer ends the search, so an object with both widgets sounds only for its button.
    if (ButtonHook() && ButtonHook()(*gameObject(), play)) {
        bound_ = true;
    } else if (ToggleHook() && ToggleHook()(*gameObject(), play)) {
        bound_ = true;
    }
}

}  // namespace quorvel::shell
