/*
 * Finds a tab's parts among its children, then recolours and moves it whenever its toggle changes.
 * Awake fills only the references still unset, Start records the resting place and connects the
 * handler, and every state change ends in UpdateState.
 */
#include "shell/TabarToggle.h"

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace quorvel::shell {
using namespace engine;

void TabarToggle::Awake() {
    if (!_toggle) _toggle = Ref<ui::Toggle>(GetComponent<ui::Toggle>());
    for (const auto& owned : gameObject()->children()) {
        GameObject* child = owned.get();
        if (child->name == "title" && !_txtTitle) _txtTitle = Ref<ui::Text>(child->GetComponent<ui::Text>());
        if (child->name == "img" && !_imgIcon) _imgIcon = Ref<ui::Image>(child->GetComponent<ui::Image>());
        if (child->name == "Select" && !_imgBG) _imgBG = Ref<ui::Image>(child->GetComponent<ui::Image>());
    }
}

void TabarToggle::Start() {
    ui::Toggle* t = _toggle.get();
    if (!t) return;
    // On a canvas the element's place is its anchored position.
    if (auto* rt = GetComponent<ui::RectTransform>())
        starPos = {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    else
        starPos = transform().localPosition;
    // Set before the first UpdateState so that this call moves the tab too; the handler is not
    // connected yet, so the starting state is applied by hand.
    started_ = true;
    UpdateState(t->isOn());
    t->onValueChanged.Connect([self = Ref<TabarToggle>(this)](bool) {
        if (auto* s = self.get()) s->OnValueChanged(s->_toggle.get());
    });
}

void TabarToggle::OnValueChanged(ui::Toggle* toggle) {
    if (toggle) UpdateState(toggle->isOn());
}

void TabarToggle::UpdateState(bool isOn) {
    if (auto* t = _txtTitle.get()) t->color = isOn ? _textActiveColor : _textInactiveColor;
    if (auto* i = _imgIcon.get()) i->color = isOn ? _iconActiveColor : _iconInactiveColor;
    if (auto* b = _imgBG.get()) b->color = isOn ? _bgActiveColor : _bgInactiveColor;
    // Before Start the resting place is unknown, so an early call only changes colours.
    if (!started_) return;
    // y grows upwards in the toggle's own space: MoveY -10 sinks a selected tab.
    const Vector3 to{starPos.x, starPos.y + (isOn ? static_cast<float>(MoveY) : 0.0f), 0};
    if (auto* rt = GetComponent<ui::RectTransform>())
        Tweens::AnchorPos(rt, Vector2{to.x, to.y}, 0.25f);
    else
        Tweens::LocalMove(gameObject(), to, 0.25f);
}

}  // namespace quorvel::shell
