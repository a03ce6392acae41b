/*
 * Shows the outcome of a match and pays its gems. ShowBossEventEnd opens the results for this
 * side, then each signal from the opponent controller runs UpdateOpponentInfo and, through it,
 * UpdateResult. While the manager still reports a running match only the texts change; the first
 * final result triggers the payment. Two flags carry the state: shown_ holds back updates until
 * this side has finished, and hasReward keeps later signals from paying again.
 */
#include "bossmodes/pvp/BossPVPEventEndUI.h"

#include "battle/SceneChange.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

namespace {

const char* ResultText(BossPVPManager::Result r) {
    switch (r) {
        case BossPVPManager::Result::Running: return "Running";
        case BossPVPManager::Result::Win: return "Win";
        case BossPVPManager::Result::Lose: return "Lose";
        case BossPVPManager::Result::Draw: return "Draw";
    }
    return "";
}

}  // namespace

void BossPVPEventEndUI::Awake() { engine::Time::SetTimeScale(1); }

void BossPVPEventEndUI::OnEnable() {
    if (auto* pvp = BossPVPManager::Instance)
        token_ = pvp->opponentController->OnUpdateOpponentResult.Connect([this] { UpdateOpponentInfo(); });
}

void BossPVPEventEndUI::OnDisable() {
    // The manager may already be gone when the panel is disabled, and a token of 0 means nothing
    // was connected.
    if (auto* pvp = BossPVPManager::Instance; pvp && token_)
        pvp->opponentController->OnUpdateOpponentResult.Disconnect(token_);
    token_ = 0;
}

void BossPVPEventEndUI::ShowBossEventEnd() {
    auto* pvp = BossPVPManager::Instance;
    // A repeated call stops here, so the end of the fight is handled and sent to the opponent once
    // per panel.
    if (!pvp || shown_) return;
    shown_ = true;
    pvp->OnEndFightBoss();
    pvp->CustomRaiseEvent(NetworkEvent::OpponentFightEnd, engine::RoomValue());
    if (lblTotalDMG) lblTotalDMG->text = shell::VqHelper::FormatNumber(static_cast<double>(pvp->myDamage));
    if (lblFightTime) lblFightTime->text = engine::numfmt::TwoDecimals(pvp->GetFightTime()) + "s";
    UpdateOpponentInfo();
}

void BossPVPEventEndUI::UpdateOpponentInfo() {
    auto* pvp = BossPVPManager::Instance;
    // The signal is connected as soon as the panel is enabled, so opponent damage can arrive while
    // this side still fights; it is ignored until then.
    if (!pvp || !shown_) return;
    const auto& opp = *pvp->opponentController;
    if (lblOpponentTotalDMG) lblOpponentTotalDMG->text = shell::VqHelper::FormatNumber(static_cast<double>(opp.damage));
    if (lblOpponentStatus) lblOpponentStatus->text = opp.isEnd ? "End" : "Doing";
    UpdateResult();
}

void BossPVPEventEndUI::UpdateResult() {
    auto* pvp = BossPVPManager::Instance;
    if (!pvp) return;
    const BossPVPManager::Result result = pvp->GetResult();
    if (lblResult) lblResult->text = ResultText(result);
    // Leaving here keeps hasReward false, so the payment waits for a later update.
    if (result == BossPVPManager::Result::Running) return;
    const int gems = BossPVPManager::Gems(result);
    if (!hasReward) {
        // Set before the payment, so an update arriving during it cannot pay twice.
        hasReward = true;
        if (objGemReward) objGemReward->SetActive(true);
        auto* dm = data::GameDataManager::GetInstance();
        if (auto* player = dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr) {
            player->IncreaseDiamond(gems, data::CurrencyDestination::Others);
            // The gems are kept with the player record at once.
            data::PlayerManager::GetInstance()->SavePlayerData();
        }
        // A draw shares the losing sound.
        shell::SoundManager::GetInstance()->PlaySound(
            result == BossPVPManager::Result::Win ? shell::SoundManager::YouWin : shell::SoundManager::YouLose);
        engine::Log::Info(std::string(">>> PvP result: ") + ResultText(result) + ", " + std::to_string(pvp->myDamage) +
                          " against " + std::to_string(pvp->opponentController->damage) + ", " + std::to_string(gems) +
                          " gems");
    }
    // Outside the one-time block, so each update after the result is final rewrites the same
    // amount.
    if (lblGemReward) lblGemReward->text = std::to_string(gems);
    // The opponent's time label keeps its earlier text until a time above 0 is known.
    const double t = pvp->opponentController->fightTime;
    if (lblOpponentFightTime && t > 0) lblOpponentFightTime->text = engine::numfmt::TwoDecimals(t) + "s";
}

void BossPVPEventEndUI::CloseAction() {
    engine::Time::SetTimeScale(1);
    battle::GoToScene("Home_scene_2");
}

}  // namespace quorvel::bossmodes
