/*
 * Writes the banner texts and runs coroutines that fade a frame in, hold it and fade it out. The
 * texts change even while the panel is inactive and no routine starts. Only the wave banner keeps
 * a handle, so a new wave can replace one still on show.
 */
#include "battle/PanelWaveStep.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {

namespace {

// Starts from the current alpha. The min stops an overshoot: over 0.5 seconds, a frame ending at t
// = 0.6 counts as 1, not 1.2. The last assignment also covers a zero duration, where the loop
// never runs.
engine::Routine Fade(engine::ui::CanvasGroup* group, float to, float seconds) {
    const float from = group->alpha;
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        group->alpha = from + (to - from) * std::min(t / seconds, 1.0f);
    }
    group->alpha = to;
}

}  // namespace

std::string PanelWaveStep::WaveBannerText(int wave, int total) {
    if (wave == total) return "Final Wave";
    return "Wave " + std::to_string(wave) + "/" + std::to_string(total);
}

void PanelWaveStep::ShowStage(int stage, const std::string& content) {
    if (_txtStage) _txtStage->text = "Stage " + std::to_string(stage);
    if (_txtStageContent) _txtStageContent->text = content;
    if (!_imgStageFrame) return;
    _imgStageFrame->alpha = 0;
    _imgStageFrame->gameObject()->SetActive(true);
    if (isActiveAndEnabled()) StartCoroutine(StageBanner());
}

engine::Routine PanelWaveStep::StageBanner() {
    co_await engine::WaitSeconds(1.5f);
    co_await Fade(_imgStageFrame, 1, _stageShowDuration);
    co_await engine::WaitSeconds(_stageShowDuration);
    co_await Fade(_imgStageFrame, 0, 0.5f);
    _imgStageFrame->gameObject()->SetActive(false);
}

void PanelWaveStep::ShowWave(int wave, int total) {
    // The old routine must stop first, or both would write the same alpha and the older one would
    // hide the frame early.
    StopCoroutine(waveRoutine_);
    if (_txtWave) _txtWave->text = WaveBannerText(wave, total);
    if (!_imgWaveFrame) return;
    _imgWaveFrame->alpha = 0;
    if (isActiveAndEnabled()) waveRoutine_ = StartCoroutine(WaveBanner());
}

engine::Routine PanelWaveStep::WaveBanner() {
    _imgWaveFrame->gameObject()->SetActive(true);
    co_await Fade(_imgWaveFrame, 1, 0.5f);
    co_await engine::WaitSeconds(1.0f);
    co_await Fade(_imgWaveFrame, 0, 0.5f);
    _imgWaveFrame->gameObject()->SetActive(false);
}

}  // namespace quorvel::battle
