/*
 * Runs the season pass: tier rewards on a free and a golden track, the packs that raise the pass,
 * the season's countdown and the code that builds these screens. The season record, fetched
 * through EventDataManager and tested for null before its fields are used, is the shared state:
 * purchase grants raise it, LoadBattlePass redraws the tiers from it, and a claim marks tiers in
 * it. The grants and the templates have to be registered before packs are bought or the screens
 * opened. Rows keep pointers into the season's tier list, and a claim works from what
 * LoadBattlePass last left in them, so a changed record needs a reload.
 */
#include "quests/BattlePass.h"

#include <algorithm>

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "quests/EventQuests.h"
#include "quests/QuestsServices.h"
#include "rewards/GameItemManager.h"
#include "shell/GameSession.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/IAPMoneyController.h"
#include "store/IAPStoreManager.h"
#include "store/ListIAPManager.h"
#include "store/PurchaseGrants.h"

namespace quorvel::quests {

using engine::GameObject;
using engine::Ref;
using Type = data::BonusItems::BonusItemType;

namespace {

EventDataManager& Season() { return *EventDataManager::GetInstance(); }

std::shared_ptr<data::Event1YearDBModel> Record() { return Season().GetEventDataMode(); }

// Takes an empty reference without complaint, so a layout may leave out a part and the logic still
// runs.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

// The points of a player at the season's ladder.
int Points() {
    // Without a record the player counts as having 0 points, which empties the ladder bars instead
    // of failing.
    auto record = Record();
    return record ? record->eventPoint : 0;
}

}  // namespace

// --- Pass packs and their grants -----------------------------------------------------------

bool ApplyPassPack(data::Event1YearDBModel& record, int packID) {
    // Sets battlePass for any pack, then raises level and points without lowering either: silver
    // lifts level 0 to 1, gold lifts to 2 with at least 370 points, the upgrade to 3 with at least
    // 830. A player at level 1 with 120 points who takes gold ends at level 2 with 370. The same
    // call again changes nothing, which ReloadData relies on when it applies an owned pack anew.
    record.battlePass = 1;
    const int before = record.vipLevel;
    switch (packID) {
        case kPassPackSilver:
            if (record.vipLevel == 0) record.vipLevel = 1;
            break;
        case kPassPackGold:
            if (record.vipLevel <= 1) record.vipLevel = 2;
            // The points are a floor, not a bonus: 120 becomes 370, while 500 stays 500.
            record.eventPoint = std::max(record.eventPoint, 370);
            break;
        case kPassPackUpgrade:
            if (record.vipLevel <= 2) record.vipLevel = 3;
            record.eventPoint = std::max(record.eventPoint, 830);
            break;
        // The plain pass ends here: it sets battlePass and leaves level and points alone.
        default: break;
    }
    // True when this very call lifted the level to 2 or more. Silver's step from 0 to 1 gives
    // false, and so does a repeated pack, so the caller adds the VIP quests on a real rise alone.
    return record.vipLevel > before && record.vipLevel >= 2;
}

void RegisterPassGrants() {
    for (int pack : {kPassPack, kPassPackSilver, kPassPackGold, kPassPackUpgrade}) {
        // The pack number is captured by value, because the grant runs long after the loop
        // variable is gone.
        store::PurchaseGrants::Register(pack, [pack](const store::InAppModel*, const store::Tariff&) {
            auto record = Record();
            if (!record) return;
            // The plain pass leaves adds as they are; the three larger packs switch them off. The
            // test for 0 spares a second save when they are already off.
            if (pack != kPassPack)
                if (data::PlayerDataModel* p = data::PlayerManager::GetInstance()->_playerdata.get();
                    p && p->removeAds == 0) {
                    p->removeAds = 1;
                    data::PlayerManager::GetInstance()->SavePlayerData();
                }
            // The result is kept until the changed record has been handed to UpdateEventData; the
            // VIP quests are added after that.
            const bool rose = ApplyPassPack(*record, pack);
            Season().UpdateEventData();
            if (rose) EventQuestManager::GetInstance()->AddNewQuestForVipUser();
            engine::Log::Info("Season pass: pack " + std::to_string(pack) + " granted (pass level " +
                              std::to_string(record->vipLevel) + ")");
        });
    }
    // Candles add points and nothing else, so they move the player up the free track without
    // opening the golden one.
    store::PurchaseGrants::Register(kCandlePack, [](const store::InAppModel*, const store::Tariff&) {
        if (!Record()) return;
        Season().AddEventPoint(kCandlePoints);
        Season().UpdateEventData();
    });
}

std::vector<data::BonusItems> MergeRewards(const std::vector<LevelBonusItemModel>& rewards) {
    // Adds up rewards of the same kind and keeps the order in which each kind first appears. Coins
    // 100, item 7 twice over, coins 50 and one more item 7 become coins 150 and three of item 7.
    std::vector<data::BonusItems> merged;
    for (const auto& r : rewards) {
        const bool currency = r.bonusItemTypes == Type::Coins || r.bonusItemTypes == Type::Gem;
        auto same = std::find_if(merged.begin(), merged.end(), [&](const data::BonusItems& m) {
            // Coins and gems are matched by type and their ids are ignored; other rewards are
            // matched by id.
            if (currency) return m.bonusItemTypes == r.bonusItemTypes;
            const bool mCurrency = m.bonusItemTypes == Type::Coins || m.bonusItemTypes == Type::Gem;
            // A currency entry may carry the same id number as an item, so it is ruled out before
            // ids are compared.
            return !mCurrency && m.itemID == r.id;
        });
        if (same != merged.end())
            same->numbItems = data::PlayerDataModel::ClampedSum(same->numbItems, r.Amount());
        else
            merged.push_back(r.ToBonusItems());
    }
    return merged;
}

// --- A track and a row -----------------------------------------------------------------------

void BattlePassCell::SetData(const BattlePassAssetModel& tier, bool golden) {
    // The address is kept, not a copy, so the tier must outlive this cell. LoadBattlePass passes
    // elements of the season's own list, which therefore must not be rebuilt while rows still
    // point into it.
    _battlePassAsset = &tier;
    isGoldenPass = golden;
    _listBattlPassItem = golden ? tier.listGoldenPassItem : tier.listFreePassItem;
    const size_t n = _listBattlPassItem.size();
    gameObject()->SetActive(n > 0);
    // An empty track is hidden and its lock and claim flags are not worked out; ClaimListItem
    // passes it over by its empty reward list.
    if (n == 0) return;
    // The slots by the number of rewards: fewer are larger.
    float size = 100, spacing = 10;
    if (golden) {
        if (n <= 2)
            size = 140, spacing = 25;
        else if (n == 3)
            size = 120;
    } else {
        if (n == 1)
            size = 140, spacing = 25;
        else if (n == 2)
            size = 120;
        else
            size = 95;
    }
    // Rewards beyond the number of slots are not drawn, but they stay in _listBattlPassItem and
    // are still granted by a claim.
    const size_t shown = std::min(n, listBonusItem.size());
    // The slots are centred as a group. Two golden rewards take 2 * 140 + 25 = 305 units; in a
    // track 370 wide the first lands at 32.5 + 70 - 185 = -82.5 and the second at 82.5, measured
    // from the track's middle.
    const float width = static_cast<float>(shown) * size + static_cast<float>(shown - 1) * spacing;
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    const float trackW = rt ? rt->size().x : 360;
    const float trackH = rt ? rt->size().y : 260;
    for (size_t i = 0; i < listBonusItem.size(); ++i) {
        RewardSlot& slot = listBonusItem[i];
        if (!slot.slot) continue;
        slot.slot->SetActive(i < shown);
        if (i >= shown) continue;
        if (auto* srt = slot.slot->GetComponent<engine::ui::RectTransform>()) {
            srt->sizeDelta = {size, size};
            srt->anchoredPosition = {
                (trackW - width) / 2 + static_cast<float>(i) * (size + spacing) + size / 2 - trackW / 2,
                -(trackH * 0.55f - trackH / 2)};
        }
        FillRewardSlot(slot, _listBattlPassItem[i].ToBonusItems());
    }
    auto record = Record();
    const int points = record ? record->eventPoint : 0;
    // The golden track needs both the tier's points and the pass; the free track needs the points
    // alone. Without a record the golden track stays locked.
    isLock = points < tier.battlePoint || (golden && (!record || record->battlePass == 0));
    if (isLock) {
        Show(lockObj, true);
        Show(claimedObj, false);
        Show(canClaimOBj, false);
        // isClaim is not refreshed for a locked track, so readers have to test isLock first, as
        // ClaimListItem does.
        return;
    }
    Show(lockObj, false);
    isClaim = golden ? Season().CheckOpenGoldenGift(tier.id) : Season().CheckOpenFreeGift(tier.id);
    Show(claimedObj, isClaim);
    Show(canClaimOBj, !isClaim);
}

void BattlePassCell::MarkClaimed() {
    // Sets the flag along with the marks, so a second claim before the next reload skips this
    // track.
    isClaim = true;
    Show(claimedObj, true);
    Show(canClaimOBj, false);
}

void Event1YearBattlePassCell::SetData(const BattlePassAssetModel& tier, const BattlePassAssetModel* next) {
    _battlePassAssetModel = &tier;
    if (auto* t = lblPoint.get()) t->text = std::to_string(tier.id);
    if (auto* bar = _slProgreess.get()) {
        // The last tier has nothing to lead to, so its bar is hidden.
        bar->gameObject()->SetActive(next != nullptr);
        if (next) {
            // At least 1, so two tiers with equal points cannot cause a division by zero. With
            // tiers at 100 and 200, 150 points fill the bar by half; points outside the range are
            // clamped to an empty or full bar.
            const int span = std::max(1, next->battlePoint - tier.battlePoint);
            bar->fillAmount = std::clamp(static_cast<float>(Points() - tier.battlePoint) / span, 0.0f, 1.0f);
        }
    }
    if (auto* g = goldenPassCell.get()) g->SetData(tier, true);
    if (auto* f = freePassCell.get()) f->SetData(tier, false);
}

void Event1YearBattlePassCell::ShowClaim(bool show) {
    Show(canClaimOBj, show);
    // The claim button sits below the tracks, starting at kHeight, so the row has to grow to make
    // room for it and shrink back when it goes.
    if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>())
        rt->sizeDelta = {rt->sizeDelta.x, show ? kClaimHeight : kHeight};
}

// --- The pass screen ---------------------------------------------------------------------------

void Even1YearDetailUI::Awake() {
    Record();
    StartCoroutine(SeasonCountdown());
}

void Even1YearDetailUI::OnEnable() {
    engine::SceneInstance<Even1YearDetailUI>::Publish(this, *this);
    // A pack the store list does not know leaves the price blank, and BuyIAPPack then refuses it
    // as well.
    if (packID > 0) {
        if (!store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID)) {
            engine::Log::Warning(">>> SetBonusPackData: bonus model is null");
            if (auto* t = lblPrice.get()) t->text = "";
        } else if (auto* t = lblPrice.get()) {
            t->text = store::IAPMoneyController::PriceText(packID);
        }
    }
    LoadBattlePass();
}

void Even1YearDetailUI::LoadBattlePass() {
    // Redraws the whole screen from the record and can be called again at will: rows made earlier
    // are reused, and missing ones are added. It also sets curGiftID, the tier index up to which
    // ClaimListItem collects.
    const BattlePassSeasonModel* season = Season().Season();
    auto record = Record();
    if (!season || !record) return;
    if (auto* t = lblSeasonName.get()) t->text = season->name;
    const int p = record->eventPoint;
    const BattlePassAssetModel current = season->getCurrentLevel(p);
    const BattlePassAssetModel next = season->getNextLevel(p);
    // Without the pass the buy button shows until the season is closed; with it the owned badge
    // takes its place. In a closed season without the pass neither shows.
    Show(btnBuyBattlePass, record->battlePass == 0 && record->eventStatus != EventDataManager::kStatusClosed);
    Show(btnActiveBattlePass, record->battlePass > 0);
    Show(btnUpgradePass, record->vipLevel < 3);
    if (auto* t = lblPoint.get()) t->text = std::to_string(p);
    if (auto* bar = imgProgress.get()) {
        // With tiers at 300 and 400, 370 points fill 0.7 of the bar. A span of 0 or less means
        // there is no higher tier to reach, and the bar is drawn full.
        const int span = next.battlePoint - current.battlePoint;
        bar->fillAmount = span > 0 ? std::clamp(static_cast<float>(p - current.battlePoint) / span, 0.0f, 1.0f) : 1.0f;
    }
    if (auto* t = lblCurrentLevel.get()) t->text = std::to_string(next.id);
    Show(btnShopCandle, next.id >= 20);

    const auto& tiers = season->listBtPassAssetModels;
    // Ends up as the index of the last tier whose points are reached, which is the highest one as
    // long as the list rises; -1 means no tier is reached and nothing can be claimed.
    curGiftID = -1;
    for (size_t k = 0; k < tiers.size(); ++k) {
        if (k >= listBattlePassCell.size()) {
            GameObject* parent = contentPanel.get();
            GameObject* copy = parent ? engine::Templates::Instantiate(kRowTemplate(), parent) : nullptr;
            // Without a copy the loop stops, since a gap would break the match between row index
            // and tier index.
            if (!copy) break;
            // The entry is added even if the component is missing, which keeps row k on tier k;
            // the empty reference is skipped below.
            listBattlePassCell.emplace_back(copy->GetComponent<Event1YearBattlePassCell>());
        }
        Event1YearBattlePassCell* row = listBattlePassCell[k].get();
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->SetData(tiers[k], k + 1 < tiers.size() ? &tiers[k + 1] : nullptr);
        // The button is cleared from the rows first and then given to the highest reached row
        // alone, because one press claims that tier and the ones before it.
        row->ShowClaim(false);
        if (p >= tiers[k].battlePoint) curGiftID = static_cast<int>(k);
    }
    if (curGiftID >= 0 && curGiftID < static_cast<int>(listBattlePassCell.size()))
        if (Event1YearBattlePassCell* row = listBattlePassCell[static_cast<size_t>(curGiftID)].get())
            row->ShowClaim(Season().CheckCanOpenGift(curGiftID));
}

std::vector<data::BonusItems> Even1YearDetailUI::ClaimListItem() {
    // Collects the open tracks up to curGiftID, merges their rewards, grants them, and then marks
    // and records the tiers. It returns what was granted, or an empty list if the data is missing,
    // no tier is reached or a grant throws.
    const BattlePassSeasonModel* season = Season().Season();
    auto record = Record();
    if (!season || !record || curGiftID < 0) return {};
    // Remembers which track belongs to which tier, so that marking can wait until the grants are
    // through.
    struct Hand {
        BattlePassCell* track;
        const BattlePassAssetModel* tier;
    };
    std::vector<Hand> hands;
    std::vector<LevelBonusItemModel> rewards;
    for (int k = 0; k <= curGiftID && k < static_cast<int>(listBattlePassCell.size()); ++k) {
        Event1YearBattlePassCell* row = listBattlePassCell[static_cast<size_t>(k)].get();
        if (!row || !row->_battlePassAssetModel) continue;
        // Free comes before golden within a tier, and without the pass the golden entry is a null
        // that the test below skips.
        for (BattlePassCell* track :
             {row->freePassCell.get(),
              record->battlePass > 0 ? row->goldenPassCell.get() : static_cast<BattlePassCell*>(nullptr)}) {
            // These flags date from the last SetData or MarkClaimed, not from a fresh look at the
            // record.
            if (!track || track->isLock || track->isClaim || track->_listBattlPassItem.empty()) continue;
            hands.push_back({track, row->_battlePassAssetModel});
            rewards.insert(rewards.end(), track->_listBattlPassItem.begin(), track->_listBattlPassItem.end());
        }
    }
    std::vector<data::BonusItems> merged = MergeRewards(rewards);
    // Every reward is granted before any tier is recorded as claimed.
    try {
        for (auto& entry : merged) rewards::GameItemManager::GetInstance()->ClaimBonusItem(entry, false);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Battle pass claim failed: ") + e.what());
        // Leaves before giftID or a claim mark is touched, so the tracks still show as open.
        return {};
    }
    record->giftID = curGiftID;
    for (const Hand& h : hands) {
        // MarkClaimed changes what the screen shows and ClaimItem what the season holds; both are
        // needed, or the two would differ until the next reload.
        h.track->MarkClaimed();
        Season().ClaimItem(*h.tier, h.track->isGoldenPass);
    }
    // LoadBattlePass sets curGiftID for rows it has in the list, so this index is in range.
    if (Event1YearBattlePassCell* row = listBattlePassCell[static_cast<size_t>(curGiftID)].get()) {
        row->ShowClaim(false);
        ClaimEffect(row->gameObject());
    }
    // Called once after the loop, so the update takes in giftID and the claimed tiers together.
    Season().UpdateEventData();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::OpenBox);
    engine::Log::Info("Battle pass: " + std::to_string(hands.size()) + " tracks claimed up to tier " +
                      std::to_string(curGiftID + 1));
    QuestsServices::Get().showPopupListReward(merged);
    return merged;
}

void Even1YearDetailUI::BuyIAPPack() {
    if (!store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID)) return;
    isBuyIAP = true;
    // The store answers later, when the screen may be gone; the handle then gives null and the
    // callbacks do nothing.
    Ref<Even1YearDetailUI> self(this);
    const int pack = packID;
    store::IAPMoneyController::BuyPack(
        pack,
        [self, pack](const store::Tariff&) {
            if (auto* s = self.get()) s->OnIapSuccess(pack);
        },
        [self](const std::string&) {
            if (auto* s = self.get()) s->isBuyIAP = false;
        });
}

void Even1YearDetailUI::OnIapSuccess(int boughtPack) {
    // A success counts if this screen started a purchase and still stands for the same pack;
    // otherwise it is ignored, with no reload and no sound.
    if (!isBuyIAP || boughtPack != packID) return;
    isBuyIAP = false;
    // The store's grant made the pass ours; the screen shows it.
    LoadBattlePass();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouWin);
}

void Even1YearDetailUI::ShowPopupBuyPass() {
    // The popup goes beside this screen, or inside it when there is no parent, and is moved to the
    // end of the siblings.
    GameObject* parent = gameObject()->parent() ? gameObject()->parent() : gameObject();
    if (GameObject* popup = engine::Templates::Instantiate(kPacksTemplate, parent)) {
        popup->SetAsLastSibling();
        if (auto* pc = popup->GetComponent<shell::PopupController>()) pc->ShowPopup();
    }
}

void Even1YearDetailUI::ShowCandleShop() {
    GameObject* parent = gameObject()->parent() ? gameObject()->parent() : gameObject();
    if (GameObject* popup = engine::Templates::Instantiate(kCandleTemplate, parent)) {
        popup->SetAsLastSibling();
        if (auto* pc = popup->GetComponent<shell::PopupController>()) pc->ShowPopup();
    }
}

void Even1YearDetailUI::ClosePopup() { QuestsServices::Get().closeHubPopup(); }

void Even1YearDetailUI::ShowCountdown(int64_t seconds) {
    if (auto* t = lblSeasonTime.get()) t->text = shell::VqHelper::ForMatTimeCounterPVPSeason(static_cast<int>(seconds));
}

engine::Routine Even1YearDetailUI::SeasonCountdown() {
    // Counts down to the season's end and then on to its closing. A season still running is
    // counted live; one that has already ended goes straight to the closing part, less the time
    // that has passed since.
    const BattlePassSeasonModel* season = Season().Season();
    auto record = Record();
    if (!season || !record) co_return;
    int64_t s = season->SecondsToEnd();
    if (s > 0) {
        while (s > 0) {
            ShowCountdown(s);
            // Above one day a step is a minute, below it a second: 86401 waits 60 and drops to
            // 86341, and from there the steps of 1 land exactly on 0.
            const int wait = s > 86400 ? 60 : 1;
            co_await engine::WaitSeconds(static_cast<float>(wait));
            s -= wait;
        }
        if (auto* t = lblSeasonTime.get()) t->text = Tr("event_end");
        Show(endObj, true);
        if (auto* t = lblTitle.get()) t->text = Tr("event_remove_in");
        co_await ClosingCountdown(s + 7200);
        co_return;
    }
    if (auto* t = lblSeasonTime.get()) t->text = "<color=red> OO:OO</color>";
    // The change goes from running to ended and no other way, so a season already closed is not
    // set back.
    if (record->eventStatus == EventDataManager::kStatusRunning) {
        record->eventStatus = EventDataManager::kStatusEnded;
        Season().UpdateEventData();
    }
    Show(endObj, true);
    if (auto* t = lblTitle.get()) t->text = Tr("event_remove_in");
    // s is 0 or negative here, so the five days (432000 s) count from the season's end: one day
    // after it, -86400 + 432000 leaves 345600 s, four days. Six days after it the sum is negative
    // and the season closes without a wait.
    co_await ClosingCountdown(s + 432000);
    co_await engine::WaitForFixedUpdate();
    // Hidden by hand, because closing the season does not run LoadBattlePass.
    Show(btnBuyBattlePass, false);
}

engine::Routine Even1YearDetailUI::ClosingCountdown(int64_t c) {
    // Uses the same step rule as SeasonCountdown. A start of 0 or less skips the loop and closes
    // the season at once.
    while (c > 0) {
        ShowCountdown(c);
        const int wait = c > 86400 ? 60 : 1;
        co_await engine::WaitSeconds(static_cast<float>(wait));
        c -= wait;
    }
    // The record is fetched anew, since it may have changed during a wait of days.
    if (auto record = Record()) {
        record->eventStatus = EventDataManager::kStatusClosed;
        Season().UpdateEventData();
    }
}

// --- Pass packs and candles ----------------------------------------------------------------------

void Event1YearIAPPass::ReloadData() {
    const store::InAppModel* pack = store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID);
    // An unknown pack leaves the texts empty, and BuyPackBonus refuses it too.
    if (!pack) return;
    if (auto* t = lblName.get()) t->text = pack->packName;
    if (auto* t = lblDes.get()) t->text = pack->description;
    isActived = store::IAPStoreManager::GetInstance()->CheckIAPPackage(packID);
    // The owned mark and the buy button share one place in the row, so exactly one of them is
    // shown.
    Show(activeOBj, isActived);
    Show(priceObj, !isActived);
    if (!isActived) {
        if (auto* t = lblPrice.get()) t->text = store::IAPMoneyController::PriceText(packID);
        return;
    }
    // An owned pack holds for the season shown (the record in memory).
    if (auto record = Record()) ApplyPassPack(*record, packID);
}

void Event1YearIAPPass::BuyPackBonus() {
    // An owned pack cannot be bought a second time from here.
    if (isActived || !store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID)) return;
    Ref<Event1YearIAPPass> self(this);
    store::IAPMoneyController::BuyPack(packID, [self](const store::Tariff&) {
        if (auto* s = self.get()) s->OnIapSuccess();
    });
}

void Event1YearIAPPass::OnIapSuccess() {
    isActived = true;
    Show(activeOBj, true);
    Show(priceObj, false);
    // The pass screen behind the popup is redrawn if there is one, so new points and levels show
    // at once.
    if (Even1YearDetailUI* pass = Even1YearDetailUI::GetInstance()) pass->LoadBattlePass();
    ClaimEffect(gameObject());
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouWin);
}

void CandleShopCell::Awake() {
    if (packID > 0 && store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID))
        if (auto* t = lblPrice.get()) t->text = store::IAPMoneyController::PriceText(packID);
}

void CandleShopCell::BuyIApPack() {
    if (!store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID)) return;
    Ref<CandleShopCell> self(this);
    store::IAPMoneyController::BuyPack(packID, [self](const store::Tariff&) {
        if (auto* s = self.get()) s->OnIapSuccess();
    });
}

void CandleShopCell::OnIapSuccess() {
    // Adds no points itself: they come from the grants set up in RegisterPassGrants, and this
    // redraws the ladder with the result.
    if (Even1YearDetailUI* pass = Even1YearDetailUI::GetInstance()) pass->LoadBattlePass();
    ClaimEffect(gameObject());
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouWin);
}

}  // namespace quorvel::quests

// --- Templates ------------------------------------------------------------------------

namespace quorvel::quests {
namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

constexpr const char* kRowName = "BattlePassRow";
constexpr float kRowW = 900;

// Builds one track of a row at the given x: the reward slots first, then glow, lock and tick laid
// over them. The pictures take no touches, so they do not get in the way of what lies beneath.
BattlePassCell* Track(GameObject* row, bool golden, float x) {
    constexpr float w = 370, h = 270;
    GameObject* t = K::Place(row, golden ? "Golden" : "Free", x, 14, w, h);
    if (golden)
        K::AddSliced(t, "frame_gold", Border{30, 30, 30, 30}, 0.8f)->raycastTarget = false;
    else
        K::AddSliced(t, "panel_dark", K::kPanelBorder, 0.45f)->raycastTarget = false;
    auto* cell = t->AddComponent<BattlePassCell>();
    // Four slots are made up front; SetData shows as many as the tier has rewards and hides the
    // rest.
    for (int i = 0; i < 4; ++i) {
        RewardSlot slot = MakeRewardSlot(t, 0, 0, 100);
        // Anchored at the track's middle, which is the point SetData measures the slot positions
        // from.
        if (auto* rt = slot.slot->GetComponent<RectTransform>()) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        cell->listBonusItem.push_back(slot);
    }
    GameObject* glow = K::Fill(t, "CanClaim", -6);
    Image* g = K::AddImage(glow, "quests/today_glow");
    g->type = Image::Type::Sliced;
    g->border = Border{40, 40, 40, 40};
    g->borderScale = 0.6f;
    g->raycastTarget = false;
    cell->canClaimOBj = Ref<GameObject>(glow);
    GameObject* lock = K::Fill(t, "Lock");
    K::AddImage(lock, "", Color{10, 6, 20, 150})->raycastTarget = false;
    Image* padlock = K::AddImage(K::Place(lock, "Padlock", w - 80, h - 96, 64, 76), "quests/lock");
    padlock->raycastTarget = false;
    cell->lockObj = Ref<GameObject>(lock);
    GameObject* claimed = K::Place(t, "Claimed", w - 90, h - 92, 76, 76);
    K::AddImage(claimed, "quests/tick");
    claimed->GetComponent<Image>()->raycastTarget = false;
    cell->claimedObj = Ref<GameObject>(claimed);
    return cell;
}

void BuildRow(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {kRowW, Event1YearBattlePassCell::kHeight};
    auto* row = root.AddComponent<Event1YearBattlePassCell>();
    // Free takes 0 to 370 and golden 530 to 900. The gap of 160 between them holds the rail and
    // the tier's disc, which spans 390 to 510.
    row->freePassCell = Ref<BattlePassCell>(Track(&root, false, 0));
    row->goldenPassCell = Ref<BattlePassCell>(Track(&root, true, kRowW - 370));
    // The tier's number on the ladder, with the bar up to the next tier.
    GameObject* rail = K::Place(&root, "Rail", kRowW / 2 - 14, 0, 28, Event1YearBattlePassCell::kHeight);
    K::AddImage(rail, "", Color{20, 12, 28, 200})->raycastTarget = false;
    Image* fill = K::AddImage(K::Fill(rail, "Fill", 5), "map/bar_fill_gold");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 1;
    fill->raycastTarget = false;
    row->_slProgreess = Ref<Image>(fill);
    GameObject* disc = K::Place(&root, "Tier", kRowW / 2 - 60, 90, 120, 120);
    K::AddImage(disc, "badge", Color{255, 200, 90, 255})->raycastTarget = false;
    row->lblPoint = Ref<Text>(K::Label(disc, "", {0, 0, 120, 120}, {.size = 52, .outline = 5}));
    // Placed at kHeight, just under the tracks; it is hidden below until ShowClaim makes the row
    // tall enough.
    Button* claim =
        K::MakeButton(&root, "green", Tr("claim"), {kRowW / 2 - 180, Event1YearBattlePassCell::kHeight, 360, 110}, 46);
    // A row has no link to its screen, so the pass is looked up at the press; without one the
    // press does nothing.
    claim->onClick.Connect([] {
        if (Even1YearDetailUI* pass = Even1YearDetailUI::GetInstance()) pass->ClaimListItem();
    });
    row->canClaimOBj = Ref<GameObject>(claim->gameObject());
    claim->gameObject()->SetActive(false);
}

void BuildPass(GameObject& root) {
    constexpr float W = 1000, H = 1480;
    K::PopupFrameParts f = K::PopupFrameOn(&root, "", W, H, 200);
    K::AnimateFrame(f);
    auto* ui = root.AddComponent<Even1YearDetailUI>();
    // The button handlers hold this handle and test it, so a press after the screen is gone does
    // nothing.
    Ref<Even1YearDetailUI> ref(ui);
    ui->lblSeasonName = Ref<Text>(f.title);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* p = ref.get()) p->ClosePopup();
        });
    GameObject* p = f.panel;
    GameObject* head = K::Place(p, "Head", 40, 90, W - 80, 250);
    K::AddSliced(head, "panel_dark", K::kPanelBorder, 0.45f);
    ui->lblTitle = Ref<Text>(
        K::Label(head, Tr("season_ends_in"), {30, 12, 420, 46},
                 {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    ui->lblSeasonTime =
        Ref<Text>(K::Label(head, "", {30, 56, 420, 56}, {.size = 40, .align = TextAnchor::Left, .outline = 4}));
    GameObject* ended = K::Place(head, "Ended", 30, 56, 420, 56);
    K::AddImage(ended, "", Color{160, 30, 30, 200});
    K::Label(ended, Tr("event_end"), {0, 0, 420, 56}, {.size = 34, .outline = 3});
    ended->SetActive(false);
    ui->endObj = Ref<GameObject>(ended);
    Image* lantern = K::AddImage(K::Place(head, "Lantern", 30, 130, 100, 100), "quests/event_point");
    lantern->preserveAspect = true;
    ui->lblPoint = Ref<Text>(K::Label(head, "", {130, 140, 200, 80},
                                      {.size = 56, .align = TextAnchor::Left, .color = K::kGold, .outline = 5}));
    ui->imgProgress = Ref<Image>(ProgressBar(head, 320, 164, 260, 48));
    K::Label(head, Tr("pass_next_tier"), {320, 118, 270, 44},
             {.size = 28, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    GameObject* next = K::Place(head, "Next", 596, 130, 110, 110);
    K::AddImage(next, "badge", Color{255, 200, 90, 255});
    ui->lblCurrentLevel = Ref<Text>(K::Label(next, "", {0, 0, 110, 110}, {.size = 48, .outline = 5}));

    // The pass: buy it, or the badge that it is owned; the packs; the candles.
    Button* buy = K::MakeButton(head, "orange", Tr("pass_buy"), {480, 16, 410, 100}, 36);
    ui->lblPrice = Ref<Text>(
        K::Label(buy->gameObject(), "", {230, 56, 170, 40}, {.size = 28, .align = TextAnchor::Right, .outline = 3}));
    buy->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->BuyIAPPack();
    });
    ui->btnBuyBattlePass = Ref<GameObject>(buy->gameObject());
    // Uses the same rectangle as the buy button; LoadBattlePass shows one of the two at most.
    GameObject* owned = K::Place(head, "Owned", 480, 16, 410, 100);
    Image* badge = K::AddImage(K::Place(owned, "Badge", 0, 0, 100, 100), "quests/pass_gold");
    badge->preserveAspect = true;
    K::Label(owned, Tr("pass_owned"), {110, 0, 300, 100},
             {.size = 36, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
    ui->btnActiveBattlePass = Ref<GameObject>(owned);
    Button* upgrade = K::MakeButton(head, "blue", Tr("pass_upgrade"), {722, 134, 168, 100}, 30);
    upgrade->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->ShowPopupBuyPass();
    });
    ui->btnUpgradePass = Ref<GameObject>(upgrade->gameObject());
    Button* candles = K::MakeButton(p, "green", Tr("candle_shop"), {W - 330, 350, 290, 84}, 30);
    candles->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->ShowCandleShop();
    });
    ui->btnShopCandle = Ref<GameObject>(candles->gameObject());

    // The tracks' titles over the ladder.
    Image* freeIcon = K::AddImage(K::Place(p, "FreeIcon", 60, 350, 80, 80), "quests/pass_free");
    freeIcon->preserveAspect = true;
    K::Label(p, Tr("pass_free"), {150, 350, 250, 80}, {.size = 36, .align = TextAnchor::Left, .outline = 4});
    Image* goldIcon = K::AddImage(K::Place(p, "GoldIcon", 520, 350, 80, 80), "quests/pass_gold");
    goldIcon->preserveAspect = true;
    K::Label(p, Tr("pass_golden"), {610, 350, 260, 80},
             {.size = 36, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});

    const K::ScrollColumnParts scroll = K::ScrollColumn(p, "Tiers", {50, 450, W - 100, H - 490});
    GameObject* content = scroll.content;
    // The list is left empty here: LoadBattlePass adds the rows under this panel, one for each
    // tier.
    ui->contentPanel = Ref<GameObject>(content);
}

void BuildPacks(GameObject& root) {
    constexpr float W = 920, H = 1180;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("pass_packs"), W, H);
    K::AnimateFrame(f);
    if (auto* pc = root.GetComponent<shell::PopupController>()) pc->_destroy = true;
    GameObject* p = f.panel;
    const int packs[3] = {kPassPackSilver, kPassPackGold, kPassPackUpgrade};
    for (int i = 0; i < 3; ++i) {
        // Rows are 300 high at a step of 330, so they start at 110, 440 and 770 and the last ends
        // at 1070, inside the 1180 of the frame.
        GameObject* row = K::Place(p, "Pack", 50, 110 + i * 330.0f, W - 100, 300);
        K::AddSliced(row, i == 0 ? "panel_dark" : "frame_gold", Border{30, 30, 30, 30}, 0.7f);
        auto* offer = row->AddComponent<Event1YearIAPPass>();
        offer->packID = packs[i];
        Image* icon =
            K::AddImage(K::Place(row, "Badge", 30, 60, 180, 180), i == 0 ? "quests/pass_free" : "quests/pass_gold");
        icon->preserveAspect = true;
        offer->lblName = Ref<Text>(K::Label(row, "", {240, 30, 540, 70},
                                            {.size = 44, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
        Text* des =
            K::Label(row, "", {240, 100, 540, 90},
                     {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
        des->bestFit = true;
        des->minSize = 18;
        des->maxSize = 30;
        offer->lblDes = Ref<Text>(des);
        Button* buy = K::MakeButton(row, "green", "", {480, 190, 300, 96}, 40);
        // The button is made without a caption, and its own text then carries the price.
        offer->lblPrice = Ref<Text>(buy->gameObject()->GetComponentInChildren<Text>(true));
        Ref<Event1YearIAPPass> ref(offer);
        buy->onClick.Connect([ref] {
            if (auto* o = ref.get()) o->BuyPackBonus();
        });
        // The whole button is the price part, so hiding it for an owned pack also takes away the
        // way to buy.
        offer->priceObj = Ref<GameObject>(buy->gameObject());
        GameObject* owned = K::Place(row, "Owned", 480, 190, 300, 96);
        K::AddImage(K::Place(owned, "Tick", 0, 8, 80, 80), "quests/tick");
        K::Label(owned, Tr("pass_owned"), {90, 0, 210, 96}, {.size = 36, .align = TextAnchor::Left, .outline = 4});
        owned->SetActive(false);
        offer->activeOBj = Ref<GameObject>(owned);
        // Has to come last: it writes through the references set above, and an empty one is
        // skipped without a word, which would leave the row blank.
        offer->ReloadData();
    }
}

void BuildCandles(GameObject& root) {
    constexpr float W = 820, H = 820;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("candle_shop"), W, H);
    K::AnimateFrame(f);
    if (auto* pc = root.GetComponent<shell::PopupController>()) pc->_destroy = true;
    GameObject* p = f.panel;
    // Sits on the panel, so the effect of a purchase plays over the whole popup.
    auto* cell = p->AddComponent<CandleShopCell>();
    K::AddImage(K::Place(p, "Glow", W / 2 - 230, 90, 460, 380), "glow", Color{255, 200, 120, 170})->raycastTarget =
        false;
    for (int i = 0; i < 3; ++i) {
        // The lanterns stand at 210, 350 and 490, the middle one 30 units higher.
        Image* lantern = K::AddImage(K::Place(p, "Lantern", 210 + i * 140.0f, 150 - (i == 1 ? 30 : 0), 130, 160),
                                     "quests/event_point");
        lantern->preserveAspect = true;
    }
    // Taken from the constant the grant adds, so the number shown and the points given cannot
    // drift apart.
    K::Label(p, "+" + std::to_string(kCandlePoints), {0, 360, W, 100}, {.size = 80, .color = K::kGold, .outline = 6});
    Button* buy = K::MakeButton(p, "green", "", {W / 2 - 170, H - 220, 340, 120}, 48);
    cell->lblPrice = Ref<Text>(buy->gameObject()->GetComponentInChildren<Text>(true));
    Ref<CandleShopCell> ref(cell);
    buy->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->BuyIApPack();
    });
}

}  // namespace

// LoadBattlePass needs this name far above the place where the constant is defined, so it goes
// through a function.
const char* kRowTemplate() { return kRowName; }

// LoadBattlePass, ShowPopupBuyPass and ShowCandleShop ask for templates by these names, so this
// has to run before them.
void RegisterBattlePassTemplates() {
    engine::Templates::Register(kRowName, [](GameObject& root, bool&) { BuildRow(root); });
    engine::Templates::Register(Even1YearDetailUI::kTemplate, [](GameObject& root, bool&) { BuildPass(root); });
    engine::Templates::Register(Even1YearDetailUI::kPacksTemplate, [](GameObject& root, bool&) { BuildPacks(root); });
    engine::Templates::Register(Even1YearDetailUI::kCandleTemplate,
                                [](GameObject& root, bool&) { BuildCandles(root); });
}

}  // namespace quorvel::quests
