/*
 * Fills a wave bar by elapsed time, while its milestones are spaced by enemy counts. SetUp needs a
 * current level; it places the milestones and starts Fill, which moves the fill and the pointer in
 * tenth-of-a-second steps until the level's spawn time is reached. UpdateProgress changes only the
 * pointer's icon, when a new wave has a boss.
 */
#include "battle/WaveProgressBar.h"

#include <algorithm>

#include "battle/EnemyWaveManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quorvel::battle {

void WaveProgressPointer::SetPosition(float yPos, data::LevelType levelType, bool forceUpdate) {
    if (_trans) _trans->anchoredPosition = {0, yPos};
    // Fill passes Normal on each step. ShowBossIcon leaves _currentlevelType at Normal, so this
    // return keeps those steps from replacing a boss icon; a forced update or ShowNormalIcon
    // brings the normal one back.
    if (levelType == _currentlevelType && !forceUpdate) return;
    if (levelType == data::LevelType::bigBoss)
        ShowBigBossIcon();
    else if (levelType == data::LevelType::MiniBoss)
        ShowMiniBossIcon();
    else if (levelType == data::LevelType::Normal)
        ShowNormalIcon();
}

void WaveProgressPointer::ShowNormalIcon() {
    _currentlevelType = data::LevelType::Normal;
    for (size_t i = 0; i < _imgIcons.size(); ++i)
        if (_imgIcons[i]) _imgIcons[i]->SetEnabled(i == 0);
}

void WaveProgressPointer::ShowBossIcon(int index) {
    for (size_t i = 0; i < _imgIcons.size(); ++i)
        if (_imgIcons[i]) _imgIcons[i]->SetEnabled(static_cast<int>(i) == index);
    // The icon is switched even on an inactive pointer; only the animation is left out then.
    if (auto* icon = _imgIcons[static_cast<size_t>(index)]; icon && isActiveAndEnabled()) StartCoroutine(Pop(icon));
}

// Grows the icon linearly from 1 to 5 times its size in 0.5 s, then shrinks it back over 0.4 s,
// slowly at first and fastest at the end.
engine::Routine WaveProgressPointer::Pop(engine::ui::Image* icon) {
    auto& t = icon->gameObject()->transform();
    for (float e = 0; e < 0.9f;) {
        co_await engine::NextFrame();
        e += engine::Time::deltaTime();
        float s = 1;
        if (e < 0.5f) {
            s = 1 + 4 * (e / 0.5f);
        } else {
            // At e = 0.7, k is 0.5 and inCirc about 0.13, so the scale is still about 4.46 halfway
            // through the shrinking.
            const float k = std::min((e - 0.5f) / 0.4f, 1.0f);
            const float inCirc = 1 - std::sqrt(std::max(0.0f, 1 - k * k));
            s = 5 - 4 * inCirc;
        }
        t.localScale = {s, s, 1};
    }
    // Rounding in the curve can end a hair off 1, so the resting scale is set exactly.
    t.localScale = {1, 1, 1};
}

void ProgressBarFill::SetFillAmount(float amount, data::LevelType levelType, bool forceUpdate) {
    const float fill = std::clamp(amount, 0.0f, 1.0f);
    if (_imgFill) _imgFill->fillAmount = fill;
    // Uses the clamped fill, so the pointer cannot leave the bar: with the factor at -51, half
    // full is y = -255 and full is -510.
    if (_pointer) _pointer->SetPosition(fill * _pointerFactor * 10, levelType, forceUpdate);
}

void ProgressBarFill::SetFillAmount(int amount, int total, data::LevelType levelType, bool forceUpdate) {
    // 3 of 12 gives 0.25; a total of 0 gives an empty bar instead of a division by zero.
    SetFillAmount(total > 0 ? static_cast<float>(std::max(amount, 0)) / static_cast<float>(total) : 0.0f, levelType,
                  forceUpdate);
}

void ProgressBarFill::ShowIcon(data::LevelType type) {
    if (!_pointer) return;
    if (type == data::LevelType::Normal) _pointer->ShowNormalIcon();
    if (type == data::LevelType::MiniBoss) _pointer->ShowMiniBossIcon();
    if (type == data::LevelType::bigBoss) _pointer->ShowBigBossIcon();
}

void WaveProgressBar::SetUp() {
    auto* spawner = EnemyWaveManager::GetInstance();
    if (!spawner || !spawner->currentLevel) {
        gameObject()->SetActive(false);
        return;
    }
    const auto& level = *spawner->currentLevel;
    if (_progressFill) _progressFill->SetFillAmount(0.0f, data::LevelType::Normal, true);
    _totalEnemy = level.GetLeveEnemyAmount();
    const float height = _bgTrans ? _bgTrans->sizeDelta.y : 0.0f;
    // A level without enemies has no milestones to place.
    _yPosStoneStep = _totalEnemy > 0 ? (height - _castleProgressHeight) / static_cast<float>(_totalEnemy) : 0.0f;
    int sum = 0;
    for (size_t i = 0; i < _mileStoneTrans.size(); ++i) {
        auto* stone = _mileStoneTrans[i];
        if (!stone) continue;
        if (_totalEnemy > 0 && i < level.listWaveLevel.size()) {
            sum += level.GetWaveEnemyAmount(static_cast<int>(i));
            // The sum runs over the waves so far. With a height of 570, 70 kept for the castle and
            // 50 enemies, the step is 10, so waves of 20 and 30 end at -200 and -500.
            stone->anchoredPosition.y = -_yPosStoneStep * static_cast<float>(sum);
            stone->gameObject()->SetActive(true);
        } else {
            stone->gameObject()->SetActive(false);
        }
    }
    _totalTimeOfWave = level.GetAllTimeTakeToSpawn();
    _startProcess = true;
    // A second SetUp would otherwise leave two Fill routines advancing _currentTime, and the bar
    // would run at double speed.
    StopCoroutine(upgradeProgress_);
    if (isActiveAndEnabled()) upgradeProgress_ = StartCoroutine(Fill());
}

engine::Routine WaveProgressBar::Fill() {
    for (;;) {
        if (!_startProcess) co_return;
        // Also guards the division below: a total of 0 never gets past this test, as the time
        // starts at 0 and only grows.
        if (_currentTime < _totalTimeOfWave) {
            _currentTime += 0.1f;
            if (_progressFill)
                _progressFill->SetFillAmount(_currentTime / _totalTimeOfWave, data::LevelType::Normal, false);
        } else {
            _startProcess = false;
        }
        co_await engine::WaitSeconds(0.1f);
    }
}

void WaveProgressBar::UpdateProgress(int /*enemyAmount*/, bool isNewWave, int waveIndex) {
    auto* spawner = EnemyWaveManager::GetInstance();
    if (!isNewWave || !spawner || !spawner->currentLevel) return;
    if (!spawner->currentLevel->CheckWaveHasBoss(waveIndex)) return;
    // The level decides whether a wave has a boss, but the index alone picks the icon.
    if (_progressFill) _progressFill->ShowIcon(waveIndex == 9 ? data::LevelType::bigBoss : data::LevelType::MiniBoss);
}

}  // namespace quorvel::battle
