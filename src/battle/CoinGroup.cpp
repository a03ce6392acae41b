/*
 * Counts a shown number from its present value to a new total while the object pulses in size.
 * SetText replaces a running Count with a new one, and since each starts from _score, an
 * interrupted count goes on from the number last shown.
 */
#include "battle/CoinGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {

void CoinGroup::SetText(int target) {
    StopCoroutine(counter_);
    if (!isActiveAndEnabled()) return;
    counter_ = StartCoroutine(Count(target));
}

engine::Routine CoinGroup::Count(int target) {
    const int start = _score;
    const double began = engine::Time::time();
    for (;;) {
        const float e = static_cast<float>(engine::Time::time() - began);
        // The pulse: up to 1.4 in 0.2 s and back to 1 in 0.2 s.
        const float s = e < 0.2f ? 1 + 0.4f * e / 0.2f : (e < 0.4f ? 1.4f - 0.4f * (e - 0.2f) / 0.2f : 1.0f);
        transform().localScale = {s, s, 1};
        if (e >= _duration) break;
        _score = start + static_cast<int>(static_cast<float>(target - start) * std::clamp(e / _duration, 0.0f, 1.0f));
        if (_textContent) _textContent->text = std::to_string(_score);
        co_await engine::NextFrame();
    }
    // The loop leaves before writing the last fraction, so the exact total is set here.
    _score = target;
    if (_textContent) _textContent->text = std::to_string(_score);
    transform().localScale = {1, 1, 1};
    co_await engine::EndOfFrame();
}

}  // namespace quorvel::battle
