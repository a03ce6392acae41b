/*
 * Fills the lobby panel from one boss model and decides whether the play button works.
 * SetBossHunterData and ReloadData both end in Fill, which first brings the chosen star into
 * range, then fetches the record for that star and writes the texts. CanPlay returns the verdict
 * together with a lock text, and Fill shows the lock label only when that text is not empty.
 */
#include "bossmodes/lobby/BossInfoUI.h"

#include <algorithm>

#include "bossmodes/records/BossHunterManager.h"
#include "bossmodes/ui/BossKit.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/TextFormatter.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

int BossInfoUI::ClampStar(int star, const BossHunterModel& boss) {
    // The upper limit is kept at 1 or more, because clamp needs a range that is not reversed. A
    // boss without stars gives 1, and star 11 of a boss with 12 stars gives 9.
    const int last = std::clamp(boss.StarCount(), 1, 9);
    return std::clamp(star, 1, last);
}

bool BossInfoUI::CanPlay(const BossHunterModel& boss, int progress, int unlockedStar, std::string& reason) {
    // Emptied first because the caller reads an empty reason as "show no lock label".
    reason.clear();
    if (!boss.unlock) {
        reason = "Coming soon...";
        return false;
    }
    if (progress < boss.levelRequest) {
        reason = shell::TextFormatter::Format(kit::Tr("level_unlock"), {std::to_string(boss.levelRequest)});
        return false;
    }
    // A locked star refuses without a reason: with star 2 unlocked and star 3 chosen the button
    // goes dead, but no lock label appears.
    return unlockedStar >= boss.curLevel;
}

void BossInfoUI::SetBossHunterData(std::shared_ptr<BossHunterModel> boss) {
    curBoss = std::move(boss);
    Fill();
}

void BossInfoUI::ReloadData() { Fill(); }

void BossInfoUI::Fill() {
    if (!curBoss) return;
    // The chosen star is kept to the stars the boss has (and to 9).
    curBoss->curLevel = ClampStar(curBoss->curLevel, *curBoss);
    auto* hunters = BossHunterManager::GetInstance();
    _bossDetailModel = hunters->GetBossDetailWithID(curBoss->bossID);
    // The record is kept per boss and star, so this lookup has to follow the clamping of the
    // chosen star.
    _bossDBModel = hunters->GetBossHunterDBModel(curBoss->bossID, curBoss->curLevel);
    if (lblWinLose)
        lblWinLose->text =
            "Win : " + std::to_string(_bossDBModel->win) + "  -  Lose: " + std::to_string(_bossDBModel->lose);
    if (lblName) lblName->text = curBoss->bossName;
    if (const BossModel* star = curBoss->CurrentStar()) {
        if (lblHp) lblHp->text = shell::VqHelper::FormatGameMoney(star->blood);
        if (lblDMG) lblDMG->text = shell::VqHelper::FormatGameMoney(star->damage);
        if (lblArmor) lblArmor->text = shell::VqHelper::FormatGameMoney(star->armor);
        // Shows the first numbSkill icons and hides the rest: with 3 skills, icons 0 to 2 are on.
        for (size_t j = 0; j < listSkill.size(); ++j)
            if (listSkill[j]) listSkill[j]->SetActive(static_cast<int>(j) < star->numbSkill);
        if (lblCoinsBonus) lblCoinsBonus->text = shell::VqHelper::FormatGameMoney(star->coinRefund);
        if (lblGemBonus) lblGemBonus->text = shell::VqHelper::FormatGameMoney(star->gemRefund);
    }
    auto* dm = data::GameDataManager::GetInstance();
    const data::PlayerDataModel* player = dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
    // Makes one running level number of zone and stage, ten stages to a zone: zone 1 stage 5 is 5,
    // zone 2 stage 3 is 13. Without a profile it is 0, so a boss that asks for any level stays
    // locked.
    const int progress = player ? player->stageID + player->zoneID * 10 - 10 : 0;
    std::string reason;
    const bool play = CanPlay(*curBoss, progress, _bossDetailModel ? _bossDetailModel->star : 1, reason);
    if (btnPlay) btnPlay->interactable = play;
    if (requestLevel) requestLevel->SetActive(!reason.empty());
    if (lblRequestLevel) lblRequestLevel->text = reason;
}

}  // namespace quorvel::bossmodes
