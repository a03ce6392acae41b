#pragma once
// The floating number over the battlefield: it swells, rises and fades, then
// hides. It does not hand itself back to the object pool.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Drawable.h"

namespace quorvel::shell {

class TextDamage : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> _txtNumber;
    engine::Color _colorNormal{255, 255, 255, 255};
    engine::Color _colorCrit{255, 70, 40, 255};

    void Show(int damage, bool isCrit);
    void Show(const std::string& content, bool isCrit);
    void Show(const std::string& content);
    void ShowText2(const std::string& content);

    // The motion's timings (seconds).
    static constexpr float kSwell = 0.2f, kRise = 0.3f, kFade = 0.3f;

private:
    engine::TextRenderer* Label();
    void Animate();
};

}  // namespace quorvel::shell
