/*
 * Shows a text on the object's label and plays a chain of tweens that ends by deactivating the
 * object. Each Show sets the label and then calls Animate, whose later steps run from completion
 * callbacks and check their references again, since the object may be gone by then.
 */
#include "shell/TextDamage.h"

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"

namespace quorvel::shell {
using namespace engine;

TextRenderer* TextDamage::Label() {
    if (!_txtNumber) _txtNumber = Ref<TextRenderer>(GetComponent<TextRenderer>());
    return _txtNumber.get();
}

void TextDamage::Show(int damage, bool isCrit) { Show(std::to_string(damage), isCrit); }

void TextDamage::Show(const std::string& content, bool isCrit) {
    if (TextRenderer* t = Label()) {
        t->text = content;
        t->color = isCrit ? _colorCrit : _colorNormal;
    }
    Animate();
}

// Restores only the alpha and keeps the label's last red, green and blue.
void TextDamage::Show(const std::string& content) {
    if (TextRenderer* t = Label()) {
        t->text = content;
        t->color.a = 255;  // the last show faded it out
    }
    Animate();
}

void TextDamage::ShowText2(const std::string& content) { Show(content); }

void TextDamage::Animate() {
    GameObject* go = gameObject();
    Ref<GameObject> self(go);
    Ref<TextRenderer> label(Label());
    Tweens::Scale(go, 1.5f, kSwell)->SetEase(Ease::OutQuart)->OnComplete([self, label] {
        GameObject* g = self.get();
        if (!g) return;
        // The rise and the shrink run side by side for kRise; the fade follows the shrink, so the
        // whole motion takes 0.2 + 0.3 + 0.3 = 0.8 seconds.
        Tweens::MoveY(g, g->transform().position().y + 1.0f, kRise);
        Tweens::Scale(g, 0.7f, kRise)->SetEase(Ease::InCubic)->OnComplete([self, label] {
            TextRenderer* t = label.get();
            if (!t) return;
            Tweens::Fade(t, 0.0f, kFade)->OnComplete([self] {
                if (GameObject* h = self.get()) h->SetActive(false);
            });
        });
    });
}

}  // namespace quorvel::shell
