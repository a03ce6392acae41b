/*
 * Drives one boss figure: a new boss model is kept, sent to the chat and drawn as stars, while a
 * routine started on enable alternates the attack and idle animations.
 */
#include "bossmodes/lobby/BossUI.h"

#include "bossmodes/lobby/BossChatControl.h"
#include "bossmodes/ui/BossKit.h"
#include "engine/GameObject.h"
#include "shell/SkeletonFigureUI.h"
#include "shell/SoundManager.h"

namespace quorvel::bossmodes {

void BossUI::SetBossHunterData(std::shared_ptr<BossHunterModel> boss) {
    curBoss = std::move(boss);
    if (_bossChatControl) _bossChatControl->ShowChatWithBoss(curBoss);
    DrawStars();
}

void BossUI::ReloadData() {
    DrawStars();
    if (_bossChatControl) _bossChatControl->ShowChatWithBoss(curBoss);
}

// Without a boss the row is drawn for level 0.
void BossUI::DrawStars() { kit::SetStars(starsObj, curBoss ? curBoss->curLevel : 0); }

void BossUI::OnEnable() { showBossAnim = StartCoroutine(ShowBossAnim()); }

void BossUI::OnDisable() {
    if (skeletonAnimation) skeletonAnimation->Play(idle, true);
}

engine::Routine BossUI::ShowBossAnim() {
    co_await engine::WaitSeconds(5);
    while (true) {
        // When the attack cannot play, the roar is skipped too and the next try comes 10 s later;
        // otherwise the attack's duration adds to that pause.
        if (skeletonAnimation && skeletonAnimation->Play(attack, false)) {
            shell::SoundManager::GetInstance()->PlaySound("boss roar", 1);
            co_await engine::WaitSeconds(skeletonAnimation->Duration(attack));
            skeletonAnimation->Play(idle, true);
        }
        co_await engine::WaitSeconds(10);
    }
}

}  // namespace quorvel::bossmodes
