#pragma once
// Plays a click sound on the button or toggle of its object: on every click
// of a button, or on every change of a toggle's value (on and off alike).
//
// It finds the widget through two hooks: each looks for its kind of widget on
// the object and, when there is one, makes it call the given function on a
// click (or value change) and answers true. The button hook is tried first;
// with neither widget nothing happens. By default the hooks connect the UI
// toolkit's Button.onClick and Toggle.onValueChanged; setting a hook to
// nullptr brings the default back.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "shell/SoundManager.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace quorvel::shell {

class ButtonSound : public engine::Component {
public:
    using WidgetHook = std::function<bool(engine::GameObject& object, std::function<void()> onClick)>;
    static void SetButtonHook(WidgetHook hook);
    static void SetToggleHook(WidgetHook hook);

    std::string _soundFx = SoundManager::ButtonClick;
    engine::ui::RectTransform* _rectTrans = nullptr;

    // Plays `_soundFx` at volume 1 (when sound is on).
    void PlayClick();
    bool bound() const { return bound_; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool bound_ = false;
};

}  // namespace quorvel::shell
