/*
 * Records the win first, then plays the popup as three coroutines that start together and take
 * turns through curPopupStatus. The star routine ends by setting showReward, the reward routine
 * waits for that, pays and sets showButton, and the footer routine waits for that in turn. The
 * reward routine also fills coinBonus and eventPrize, which the ad button and the claim button use
 * later. A drawn prize holds the footer buttons back until claimPrize has run.
 */
#include "bossmodes/fight/PopupWinBossHunterUI.h"

#include <cmath>

#include "battle/GamePlayController.h"
#include "battle/ItemEndGameRewardUI.h"
#include "battle/SceneChange.h"
#include "bossmodes/records/BossHunterManager.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/TopUserManager.h"
#include "quests/DailyEventManager.h"
#include "quests/QuestsServices.h"
#include "shell/IPlayerPanel.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/AdsManager.h"

namespace quorvel::bossmodes {

namespace {

// Null when the manager or its player data is absent, so callers test the result before they pay
// anything.
data::PlayerDataModel* Profile() {
    auto* dm = data::GameDataManager::GetInstance();
    return dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void Interactable(engine::GameObject* g, bool on) {
    if (auto* b = g ? g->GetComponent<engine::ui::Button>() : nullptr) b->interactable = on;
}

}  // namespace

// The waits of this popup run in game time, so the scale goes back to 1 for them to last their
// written seconds.
void PopupWinBossHunterUI::Awake() { engine::Time::SetTimeScale(1); }

// Without a current boss hunter it returns before anything is counted, shown or started.
void PopupWinBossHunterUI::ShowPopupWin() {
    auto* hunters = BossHunterManager::GetInstance();
    curBossHunter = hunters->curBossHunter;
    if (!curBossHunter) return;
    _bossDetailModel = hunters->GetBossDetailWithID(curBossHunter->bossID);
    _bossDBModel = hunters->GetBossHunterDBModel(curBossHunter->bossID, curBossHunter->curLevel);
    ++_bossDBModel->win;
    ++_bossDBModel->numbPlay;
    // Only a win at or above the highest unlocked star opens the next one. With star at 2, a win
    // on level 2 makes it 3, while a replay of level 1 leaves it at 2 and skips the update of the
    // detail record.
    if (_bossDetailModel && curBossHunter->curLevel >= _bossDetailModel->star) {
        ++_bossDetailModel->star;
        hunters->UpgradeBossDetailModel(*_bossDetailModel);
    }
    hunters->UpgradeBossDBModel(*_bossDBModel);
    if (lblRank) lblRank->gameObject()->SetActive(false);
    Show(btnUnlockMode, false);
    // Set before the coroutines start, because the other two poll it: a showButton left from an
    // earlier showing would let the footer appear at once.
    curPopupStatus = PopupWinStatus::showStar;
    auto* play = battle::GamePlayController::GetInstance();
    // The cast drops the fraction, so 83.9 seconds read "83 s"; without a play controller the text
    // is "0 s".
    if (lblTimePlay) lblTimePlay->text = std::to_string(static_cast<int>(play ? play->timePlay : 0.0f)) + " s";
    if (lblRank)
        lblRank->text =
            online::TopUserManager::GetInstance()->CheckTopOnWinBoss(curBossHunter->bossID, curBossHunter->curLevel);
    numbStar = 3;
    StartCoroutine(ShowStarEndGame(numbStar));
    StartCoroutine(ShowPopupReward());
    StartCoroutine(ShowButtonFooter());
    // Hiding after the coroutines have started is no race: neither routine shows these objects
    // while the status is still showStar.
    Show(rewardObj, false);
    Show(buttonObj, false);
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouWin);
    data::QuestHelper::OnGetStarReward(3);
}

// With three stars the reward begins after 0.6 + 3 * 0.5 + 0.6 = 2.7 s. The extra limit of 3 keeps
// the index inside the two star arrays.
engine::Routine PopupWinBossHunterUI::ShowStarEndGame(int stars) {
    co_await engine::WaitSeconds(0.6f);
    for (int i = 0; i < stars && i < 3; ++i) {
        engine::GameObject* star = listStar[static_cast<size_t>(i)];
        if (star) {
            star->SetActive(true);
            // The star starts at a fifth of its size and reaches full size in 0.35 s, within the
            // 0.5 s before the next one.
            star->transform().localScale = {0.2f, 0.2f, 1};
            engine::Tweens::Scale(star, 1.0f, 0.35f)->SetEase(engine::Ease::OutBack);
        }
        Show(listStarParticle[static_cast<size_t>(i)], true);
        shell::SoundManager::GetInstance()->PlaySound("star_explore");
        co_await engine::WaitSeconds(0.5f);
    }
    co_await engine::WaitSeconds(0.6f);
    curPopupStatus = PopupWinStatus::showReward;
}

// Polls once a frame for the end of the stars, then pays before any button is shown, so leaving by
// a footer button cannot skip the refund.
engine::Routine PopupWinBossHunterUI::ShowPopupReward() {
    while (curPopupStatus != PopupWinStatus::showReward) co_await engine::NextFrame();
    Show(rewardObj, true);
    data::PlayerDataModel* player = Profile();
    const bool vip = player && player->vipLevel > 1;
    Show(iconVip, vip);
    const BossModel* star = curBossHunter ? curBossHunter->CurrentStar() : nullptr;
    // For a refund of 125 coins a VIP gets 125 + 62 = 187. The sum is kept in coinBonus because
    // ClaimX2Coins pays the same amount again.
    coinBonus = star ? CoinsFor(star->coinRefund, vip) : 0;
    const int gems = star ? star->gemRefund : 0;
    if (itemCoins) {
        // An item with nothing to pay is hidden, though its text is still set.
        itemCoins->gameObject()->SetActive(coinBonus > 0);
        itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(coinBonus));
    }
    if (itemGems) {
        itemGems->gameObject()->SetActive(gems > 0);
        itemGems->ShowCount(shell::VqHelper::FormatGameMoney(gems));
    }
    if (player) {
        player->IncreaseMoney(coinBonus, data::CurrencyDestination::UpgradingHero);
        player->IncreaseDiamond(gems, data::CurrencyDestination::UpgradingHero);
        data::PlayerManager::GetInstance()->SavePlayerData();
    }
    Interactable(btnX2Coins, shell::VqHelper::checkInternetAvail());
    co_await engine::WaitSeconds(0.3f);
    if (lblRank) lblRank->gameObject()->SetActive(true);
    co_await engine::WaitSeconds(0.3f);
    // No wait may come between this line and the draw below. The footer routine resumes only after
    // this one has finished, and must then find eventPrize already set, or it would show the
    // buttons over an unclaimed prize.
    curPopupStatus = PopupWinStatus::showButton;
    if (star)
        eventPrize = quests::DailyEventManager::GetInstance()->GetEventPrizeWithPercent(
            star->commonPrizeRate, star->rarePrizeRate, star->epicPrizeRate, star->legendDaryPrizeRate);
    if (eventPrize) {
        Show(prizeItems, true);
        const int rare = static_cast<int>(eventPrize->PrizeRare);
        // One tint for each rarity from 0 to 3. A rarity outside the sprite list or this table
        // leaves the image or the colour as it was.
        const engine::Color tints[4] = {
            {200, 200, 210, 255}, {120, 180, 255, 255}, {200, 130, 255, 255}, {255, 180, 60, 255}};
        if (auto* reg = data::GamePrefabsManager::GetInstance()) {
            if (imgBgRare && rare >= 0 && rare < static_cast<int>(reg->listImgRareBg.size()) &&
                reg->listImgRareBg[static_cast<size_t>(rare)])
                imgBgRare->sprite = reg->listImgRareBg[static_cast<size_t>(rare)]->path;
        }
        if (imgCenterBox && rare >= 0 && rare < 4) imgCenterBox->color = tints[rare];
        if (lblPrizeName) lblPrizeName->text = "Random";
    } else {
        Show(prizeItems, false);
        Show(buttonObj, true);
    }
}

engine::Routine PopupWinBossHunterUI::ShowButtonFooter() {
    while (curPopupStatus != PopupWinStatus::showButton) co_await engine::NextFrame();
    // With a prize pending, claimPrize brings up the buttons instead.
    if (!eventPrize) Show(buttonObj, true);
}

void PopupWinBossHunterUI::claimPrize() {
    if (!eventPrize) return;
    // The prize leaves the member before anything is paid, so a second press finds it null and
    // returns.
    auto prize = std::move(eventPrize);
    eventPrize.reset();
    Show(prizeItems, false);
    data::PlayerDataModel* player = Profile();
    if (!player) return;
    const int m = player->vipLevel != 1 ? 2 : 1;
    const int n = quests::DailyEventManager::PrizeAmount(*prize, *player);
    // Multiplied in 64 bits and then capped: 1,500,000,000 doubled is 3,000,000,000, which an int
    // cannot hold, so 2,000,000,000 is paid.
    const int64_t amount = static_cast<int64_t>(n) * m;
    const int paid = static_cast<int>(std::min<int64_t>(amount, 2000000000));
    int coins = 0, gems = 0, tickets = 0;
    switch (prize->prizeType) {
        case quests::EventPrizeType::coins:
            coins = paid;
            player->IncreaseMoney(coins, data::CurrencyDestination::Others);
            break;
        case quests::EventPrizeType::gem:
            gems = paid;
            player->IncreaseDiamond(gems, data::CurrencyDestination::Others);
            break;
        case quests::EventPrizeType::raidTicket:
            tickets = paid;
            player->raidTicket = data::PlayerDataModel::ClampedSum(player->raidTicket, tickets);
            break;
        // These kinds are handed to the loot box popup with their count. They return early, past
        // the money popup and the save below.
        case quests::EventPrizeType::allies:
        case quests::EventPrizeType::items:
        case quests::EventPrizeType::material:
        case quests::EventPrizeType::allItem:
            quests::QuestsServices::Get().showPopupLootBoxInfo(
                quests::DailyEventManager::CreateTreasureBoxPrize(*prize), paid);
            Show(buttonObj, true);
            return;
        // An unknown kind pays nothing, but the buttons must still appear or the player could not
        // leave the popup.
        default: Show(buttonObj, true); return;
    }
    if (shell::IPlayerPanel* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
    data::PlayerManager::GetInstance()->SavePlayerData();
    quests::QuestsServices::Get().showPopupAddMoney(coins, gems, 0, tickets, m == 2 ? "Vip X2" : "");
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CollectReward);
    Show(buttonObj, true);
}

// The ad ends at a time of its own, when the popup may already be gone. The callbacks therefore
// hold a Ref and test it again at each step, both when the reward arrives and after the
// half-second delay.
void PopupWinBossHunterUI::X2GoldAction() {
    auto* ads = store::AdsManager::GetInstance();
    if (adShown_ || !ads || !ads->IsRewardedReady()) return;
    engine::Ref<PopupWinBossHunterUI> self(this);
    ads->ShowRewardVideoAds(
        [self] {
            PopupWinBossHunterUI* popup = self.get();
            if (!popup || !popup->gameObject()->activeInHierarchy()) return;
            popup->Invoke(
                [self] {
                    if (auto* p = self.get()) p->ClaimX2Coins();
                },
                0.5f);
        },
        [] {});
}

void PopupWinBossHunterUI::ClaimX2Coins() {
    if (adShown_) return;
    // Raised before the payment, so that two ad callbacks cannot both pay.
    adShown_ = true;
    Interactable(btnX2Coins, false);
    Show(btnX2Coins, false);
    engine::Log::Info("The ad was successfully shown.");
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("x2CoinsOnWin", prefs.GetInt("x2CoinsOnWin", 0) + 1);
    prefs.SetInt("AdsDailyGift", 0);
    prefs.Save();
    if (data::PlayerDataModel* player = Profile()) {
        // ShowPopupReward has already paid the first share, so only one more coinBonus is added:
        // 187 becomes 374 in all.
        player->IncreaseMoney(coinBonus, data::CurrencyDestination::UpgradingHero);
        data::PlayerManager::GetInstance()->SavePlayerData();
    }
    // The factor 2.0 makes the product a double, so a large bonus does not overflow an int.
    if (itemCoins) itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(2.0 * coinBonus));
    if (shell::IPlayerPanel* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
    quests::QuestsServices::Get().showPopupAddMoney(coinBonus, 0, 0, 0, "");
}

void PopupWinBossHunterUI::HomeAction() {
    engine::Time::SetTimeScale(1);
    battle::GoToScene("BossScene");
}

void PopupWinBossHunterUI::UpgradeHEro() {
    if (auto* play = battle::GamePlayController::GetInstance()) play->ShowPopupUpgrade();
}

}  // namespace quorvel::bossmodes
