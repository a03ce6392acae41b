/*
 * Plays the computer's side of a match on real-time timers. During the draft it picks an ally
 * after a short delay; once the fight is set up, a rate is fixed from the two line-ups and each
 * tick turns the player's new damage into opponent damage. The ticks re-arm themselves until
 * playTime runs out, then End reports the result. ResetMatch clears isActive, so it must be set
 * again before the next match.
 */
#include "bossmodes/pvp/BossPVPAIController.h"

#include <cmath>

#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/pvp/BossPVPOpponentController.h"
#include "data/HeroData.h"
#include "engine/Random.h"

namespace quorvel::bossmodes {

namespace {

int64_t Dps(const std::shared_ptr<data::CharacterModel>& hero, bool ally) {
    if (!hero) return 0;
    data::HeroData stats;
    if (ally)
        stats.SetAlliesHeroModel(hero);
    else
        stats.SetHeroModel(hero);
    return static_cast<int64_t>(std::trunc(stats.GetHeroDPS()));
}

int64_t LineupFigure(const BossPVPKLineupModel& lineup) {
    return Dps(lineup.GetAllyCharacterModel(1), true) + Dps(lineup.GetAllyCharacterModel(2), true) +
           Dps(lineup.GetMainHeroCharacter(), false);
}

}  // namespace

// Sums of 3000 against 2000 give 1.5; a player sum of 0 gives 1, which avoids the division.
float BossPVPAIController::DamageRate(int64_t opponentSum, int64_t playerSum) {
    if (playerSum <= 0) return 1;
    return static_cast<float>(static_cast<double>(opponentSum) / static_cast<double>(playerSum));
}

void BossPVPAIController::OnSelectHero() {
    if (!isActive || !manager || manager->CheckSelectDone()) return;
    selectectTween.Start(static_cast<float>(engine::Random::Shared().RangeInclusive(2, 4)), [this] {
        // Checked again because SetActive(false) does not stop a pending timer.
        if (!isActive || !manager) return;
        const int index = manager->GetRandomIndex();
        if (index < 0) return;
        manager->OpponentSelectAllies(index);
        manager->OnSelectDone();
    });
}

void BossPVPAIController::SetupDamageIngame() {
    if (!manager) return;
    playTime = 600;
    // The flag is raised only while both line-ups are measured, and must be lowered again before
    // returning.
    BossPVPManager::lineupStats = true;
    damgeRate = DamageRate(LineupFigure(manager->opponentLineup), LineupFigure(manager->playerLineup));
    BossPVPManager::lineupStats = false;
    tickTimer_.Start(5, [this] { UpdateDamage(); });
}

void BossPVPAIController::UpdateDamage() {
    if (!isActive || !manager || !opponentController) return;
    // Only the gain since the last tick counts: from 1000 to 1500 at a rate of 1.5, the opponent
    // earns between 675 and 825.
    const double d = static_cast<double>(manager->myDamage) - lastPlayerDamage;
    lastPlayerDamage = static_cast<double>(manager->myDamage);
    if (d > 0) {
        const double r = engine::Random::Shared().Range(0.9f, 1.1f);
        opponentController->UpdateAIDamage(static_cast<int64_t>(std::trunc(d * damgeRate * r)));
    }
    playTime -= updateRate;
    if (playTime > 0) {
        tickTimer_.Start(updateRate, [this] { UpdateDamage(); });
        return;
    }
    End();
}

void BossPVPAIController::End() {
    // The fight time is set before the first signal, so listeners can already read it when isEnd
    // turns true.
    opponentController->fightTime = manager->GetFightTime() + engine::Random::Shared().Range(0.5f, 1.0f);
    opponentController->OnUpdateOpponentResult.Emit();
    opponentController->isEnd = true;
    opponentController->OnUpdateOpponentResult.Emit();
}

// Overwriting the remaining time leaves roughly 5 to 10 more ticks.
void BossPVPAIController::OnPlayerEndFIght() { playTime = engine::Random::Shared().Range(0.5f, 1.0f); }

void BossPVPAIController::ResetMatch() {
    lastPlayerDamage = 0;
    damgeRate = 1;
    isActive = false;
    selectectTween.Kill();
    tickTimer_.Kill();
}

}  // namespace quorvel::bossmodes
