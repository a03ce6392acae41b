/*
 * Runs a tug of war over curDefence: ProgressChannels raises it step by step and OnHitDamage
 * lowers it. The routine reports success or the time limit, a draining hit reports failure, and
 * isProgressing tells whether hits count against the bar. SetChannelsData must set the totals
 * before the routine starts, as its growth is worked out from them.
 */
#include "bossmodes/hunters/BossChannelsControl.h"

#include <algorithm>
#include <cmath>

#include "bossmodes/pvp/BossPVPManager.h"
#include "engine/GameObject.h"
#include "engine/render/Drawable.h"

namespace quorvel::bossmodes {

void BossChannelsControl::Start() {
    // The full width is taken once; a later reading could catch a bar already shortened by Redraw.
    if (sprProgress && progressStart <= 0) progressStart = sprProgress->size.x;
}

// With 50 of 200 and a full width of 4 the bar is 1 wide. A total of 0 gives 0 instead of a
// division by zero.
float BossChannelsControl::FillWidth() const {
    if (totalDefence <= 0) return 0;
    return std::max(0.0f, curDefence / totalDefence * progressStart);
}

void BossChannelsControl::Redraw() {
    if (sprProgress) sprProgress->size.x = FillWidth();
}

void BossChannelsControl::Hide() {
    if (progressObj) progressObj->SetActive(false);
    if (particleChanels) particleChanels->SetActive(false);
}

void BossChannelsControl::SetChannelsData(const data::SkillModel& skillModel, float total) {
    // The old routine must stop first, or two of them would grow the same bar.
    StopCoroutine(progressSkill);
    totalDefence = total;
    curDefence = total * 0.5f;
    curSkillModel = skillModel;
    isProgressing = false;
    if (sprProgress && progressStart <= 0) progressStart = sprProgress->size.x;
    if (progressObj) progressObj->SetActive(true);
    if (particleChanels) particleChanels->SetActive(true);
    progressSkill = StartCoroutine(ProgressChannels());
    Redraw();
}

void BossChannelsControl::StopChannel() {
    StopCoroutine(progressSkill);
    isProgressing = false;
    Hide();
}

void BossChannelsControl::Fail() {
    isProgressing = false;
    curDefence = 0;
    OnChannelsFailDelegate.Emit();
    Hide();
}

engine::Routine BossChannelsControl::ProgressChannels() {
    float elapsed = 0;
    // A total of 100 with timeProgress 5 grows by 100 / 50 = 2 a step, so from 50 an undisturbed
    // bar fills in 25 steps, 2.5 s. Without a time, one step fills it.
    const float growth =
        curSkillModel.timeProgress > 0 ? totalDefence / (curSkillModel.timeProgress * 10.0f) : totalDefence;
    bool first = true;
    while (true) {
        if (!first) {
            // The limit is tested half a step early, because sums of 0.1 are not exact in a float.
            elapsed += kStep;
            // The 200th step ends the channel, whatever the bar shows.
            if (elapsed > kLimitSeconds - kStep / 2) {
                Fail();
                co_return;
            }
        }
        first = false;
        if (curDefence > 0 && curDefence < totalDefence) {
            isProgressing = true;
            curDefence += growth;
            // Once growth overshoots the total the channel is won: hits during the last wait no
            // longer drain the bar.
            if (curDefence > totalDefence) {
                curDefence = totalDefence;
                isProgressing = false;
            }
            Redraw();
            co_await engine::WaitSeconds(kStep);
            continue;
        }
        // A bar emptied by a hit also gets here, but Fail has already reported it, so the routine
        // just ends.
        if (curDefence >= totalDefence) {
            OnChannelsSuccesDelegate.Emit();
            Hide();
        }
        isProgressing = false;
        co_await engine::NextFrame();
        co_return;
    }
}

void BossChannelsControl::OnHitDamage(float damage) {
    // Counted before the test below, so hits outside a channel count too; 12.9 counts as 12.
    if (feedsPvpDamage) BossPVPManager::AddDamageIfInMatch(static_cast<int64_t>(std::trunc(damage)));
    if (!isProgressing) return;
    curDefence -= damage;
    if (curDefence <= 0) {
        Fail();
        return;
    }
    Redraw();
}

void BossChannelsControl::ShowBossParticle(bool show) {
    if (particleChanels) particleChanels->SetActive(show);
}

}  // namespace quorvel::bossmodes
