/*
 * Shows a pooled label that rises, fades and gives itself back. Show stops a Float still running
 * before starting the next, so two never move the same object.
 */
#include "battle/DamageText.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Drawable.h"

namespace quorvel::battle {

void DamageText::Show(int damage, bool isCrit) { Show(std::to_string(damage), isCrit); }

void DamageText::Show(const std::string& content, bool isCrit) {
    if (!label) label = GetComponent<engine::TextRenderer>();
    if (label) {
        label->text = content;
        label->font.size = isCrit ? 46 : 34;
        // Also restores full alpha, which the last fade left near 0.
        label->color = isCrit ? engine::Color{255, 214, 64, 255} : engine::Color{255, 255, 255, 255};
    }
    StopCoroutine(running_);
    running_ = StartCoroutine(Float());
}

engine::Routine DamageText::Float() {
    const engine::Vector3 start = transform().localPosition;
    float t = 0;
    while (t < lifeTime) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float k = std::min(t / lifeTime, 1.0f);
        transform().localPosition = {start.x, start.y + k, start.z};
        // Opaque for the first third, then fading: k = 0.5 gives 0.75, an alpha of 191.
        if (label) label->color.a = static_cast<uint8_t>(255 * std::clamp(1.5f - 1.5f * k, 0.0f, 1.0f));
    }
    engine::PoolManager::Get().Despawn(gameObject());
}

}  // namespace quorvel::battle
