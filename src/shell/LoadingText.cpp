/*
 * Restarts a looping coroutine whenever the object is enabled with a label, so at most one cycle
 * writes the text.
 */
#include "shell/LoadingText.h"

#include "engine/GameObject.h"

namespace quorvel::shell {
using namespace engine;

void LoadingText::Awake() {
    if (!_text) _text = Ref<ui::Text>(GetComponent<ui::Text>());
}

void LoadingText::OnEnable() {
    if (_text) Loading();
}

void LoadingText::Loading() {
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(Cycle());
}

Routine LoadingText::Cycle() {
    for (;;) {
        // This wait precedes each pass and keeps an empty list from looping without ever yielding.
        co_await WaitRealtime(_startDelay);
        if (_arrayString.empty()) continue;
        for (const std::string& s : _arrayString) {
            if (auto* t = _text.get()) t->text = s;
            co_await WaitRealtime(_changeTextDelay);
        }
    }
}

}  // namespace quorvel::shell
