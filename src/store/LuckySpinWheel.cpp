/*
 * Draws, pays out and shows the prizes of the normal and the golden wheel. A normal spin goes
 * through SpinLuckySpin, which picks a slot, grants it and starts the wheel; Update watches the
 * body slow down, and finishWheel shows the prize and starts the wait. A golden spin is paid out
 * by GrantGoldenSpin, which leaves its prize in the static pendingPrize for the wheel to turn to
 * and show. The isWheel flag keeps a second spin from starting while one is running, and the
 * preferences carry the free spins, the counters and the start of the wait between sessions.
 */
#include "store/LuckySpinWheel.h"

#include <cmath>

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/motion/Tweens.h"
#include "online/RemoteSettingSaveGame.h"
#include "rewards/GameItemManager.h"
#include "rewards/RewardsServices.h"
#include "shell/ApplicationHelper.h"
#include "shell/GameNotifiManager.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/AdsManager.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/LootBoxManager.h"
#include "store/PopupLootBoxInfo.h"
#include "store/SaleOffManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"
#include "store/StoreTime.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using Type = data::BonusItems::BonusItemType;

namespace {

constexpr const char* kFreeSpin = "FreeSpin";
constexpr const char* kSpinNumb = "luckySpinNumb";
constexpr const char* kSpinToday = "totalSpinToday";
constexpr const char* kSpinDate = "LuckyspinDate";
constexpr const char* kHappy = "player_happy";

void Show(const Ref<GameObject>& g, bool on) { shell::ApplicationHelper::SetActive(g.get(), on); }
void Set(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->text = text;
}

// Without a profile the zone counts as 1, which gives the smallest coin factor.
int Zone() {
    const data::PlayerDataModel* p = kit::Profile();
    return p ? p->zoneID : 1;
}

}  // namespace

// ---- the rules ----------------------------------------------------------------------

int LuckySpinWheel::SlotForDraw(float r, int rarity1, int rarity6) {
    static const float kA[] = {0.2f, 0.3f, 0.38f, 0.398f};
    static const float kB[] = {0.0f, 0.05f, 0.11f, 0.118f};
    const float a = kA[std::clamp(rarity1, 0, 3)];
    const float b = kB[std::clamp(rarity6, 0, 3)];
    const float bounds[] = {a, 0.4f, 0.455f, 0.46f, 0.555f, 0.56f, 0.68f - b, 0.7f, 0.95f, 0.9502f, 0.99f, 1.0f};
    for (int slot = 0; slot < 12; ++slot)
        if (bounds[slot] >= r) return slot;
    return 11;
}

// The period is 3 for counts below 4 and 7 from then on, so with counts starting at 1 the rule
// applies at 3, 7, 14, 21 and so on. Slots above 5 pass unchanged. The replacement comes from 6 to
// 10, and a 9 is redrawn up to three times, so it stays only when four draws in a row give 9,
// about 1 in 625.
int LuckySpinWheel::ApplyPity(int slot, int spins) {
    const int d = spins < 4 ? 3 : 7;
    if (slot > 5 || spins % d != 0) return slot;
    int draw = engine::Random::Shared().RangeInclusive(6, 10);
    for (int again = 0; again < 3 && draw == 9; ++again) draw = engine::Random::Shared().RangeInclusive(6, 10);
    return draw;
}

int LuckySpinWheel::CoinPrize(float m, int base, int zone) {
    // Integer division, so the factor rises every second zone: zone 1 gives 1, zones 2 and 3 give
    // 2, zone 4 gives 3. With m 1.5, base 5000 and zone 3 the prize is 1.5 x 5000 x 2 = 15000.
    const int z = zone / 2 + 1;
    return static_cast<int>(std::floor(static_cast<double>(m) * base * z));
}

float LuckySpinWheel::FinalRotation(float current, int slot, int slots, int turns, float jitter) {
    const float sector = 360.0f / static_cast<float>(slots);
    // On screen a growing rotation turns the wheel clockwise; slot k, k
    // sectors clockwise from the pointer, comes under it at -k sectors.
    const float want = -sector * (static_cast<float>(slot) + jitter);
    // fmod keeps the sign of its first argument, so a turn is added and the remainder taken again
    // to land in 0 to 360. For slot 3 of 12 from rotation 0 without jitter, want is -90 and extra
    // is 270; five turns then end at 2070, which is -90 again modulo 360.
    const float extra = std::fmod(std::fmod(want - current, 360.0f) + 360.0f, 360.0f);
    return current + 360.0f * static_cast<float>(turns) + extra;
}

// ---- opening ------------------------------------------------------------------------

void LuckySpinWheel::Start() {
    // OnEnable does nothing until this is set, so Start calls it by hand at the end, once the
    // counters are loaded.
    started_ = true;
    if (Rigidbody2D* rb = _rigbody.get()) {
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0.4f);
    }
    // The count starts at 1, not 0: it is the number of the coming spin, and ApplyPity would treat
    // 0 as a multiple of its period.
    totalSpin = kit::Prefs().GetInt(kSpinNumb, 1);
    totalSpinToday = kit::Prefs().GetInt(kSpinToday);
    if (!goldenSpin) ShowFreeLabel(false);
    OnEnable();
}

// Shows either the free-spin button or the normal one, by the number of free spins left. It knows
// nothing of the wait, so CheckCounterLuckySpin has to run after it to hide both when a wait is
// on.
void LuckySpinWheel::ShowFreeLabel(bool shortForm) {
    const int free = kit::Prefs().GetInt(kFreeSpin);
    Show(btnFreeSpin, free > 0);
    if (Button* b = btnSpin.get()) b->gameObject()->SetActive(free <= 0);
    Set(lblFreeSpin, kit::Tr("FREE") + (shortForm ? " X" : "    X") + std::to_string(free));
}

void LuckySpinWheel::OnEnable() {
    if (!started_) return;
    if (!goldenSpin) CheckPrizeLuckySpin();
    // The default for a player with no saved time: an hour ago is well past the wait, so the first
    // spin is open at once.
    const std::string hourAgo = StoreTime::Text(StoreTime::Now().AddSeconds(-3600));
    timeOpen = kit::Prefs().GetString(kSpinDate, hourAgo);
    const auto since = StoreTime::SecondsSince(timeOpen);
    // The wait is worked out from the saved time, so time spent with the wheel closed counts too.
    // Opened 60 seconds after the saved time, 120 are left; after an hour the result is -3420,
    // which means no wait. A saved time that yields no age also gives no wait.
    _timeCounterReset = since ? TIME_WAITING - static_cast<int>(*since) : 0;
    if (!goldenSpin) ShowFreeLabel(false);
    CheckCounterLuckySpin();
    if (Text* t = langSpin.get()) {
        std::string s = kit::Tr("spin");
        // The cast matters: toupper is undefined for negative char values, which bytes of
        // non-English text can have.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t->text = s;
    }
    // A golden spin bought while the wheel was closed shows now.
    if (goldenSpin && LuckyspinGoldController::pendingPrize && !isWheel)
        SpinGoldLuckyspin(LuckyspinGoldController::pendingPrize->slot);
}

// Draws the allies and items this wheel offers and labels the slots. It must run before a spin,
// because the rarity of the two items sets the odds in SlotForDraw and NormalPrizeOf reads the
// drawn fields. The coin labels use the same CoinPrize formula as the payout, so the two change
// together.
void LuckySpinWheel::CheckPrizeLuckySpin() {
    remoteConfigPrize = UserDetailManager::GetInstance()->GetLuckySpinValue();
    // A multiplier of zero or less would make the coin slots worthless, so it counts as 1.
    if (remoteConfigPrize <= 0) remoteConfigPrize = 1;
    const int zone = Zone();
    for (size_t i = 0; i < lblCoinsLucky.size() && i < coinsLucky.size(); ++i)
        Set(lblCoinsLucky[i], shell::VqHelper::FormatGameMoney(CoinPrize(remoteConfigPrize, coinsLucky[i], zone)));
    Set(lblBigWin, shell::VqHelper::FormatGameMoney(CoinPrize(remoteConfigPrize, coinsLucky[3], zone)));
    auto& rng = engine::Random::Shared();
    heroUnlockSlot3 = rng.RangeInclusive(5, 9);
    // Redrawn until the two allies differ; with five ids to choose from this ends quickly. The two
    // items below have no such check and may be the same.
    do {
        heroUnlockSlot5 = rng.RangeInclusive(5, 9);
    } while (heroUnlockSlot5 == heroUnlockSlot3);
    for (int k = 0; k < 2; ++k)
        if (Image* img = imgAllies[static_cast<size_t>(k)].get())
            img->sprite = "Sprites/heroes/ally_" + std::to_string(k == 0 ? heroUnlockSlot3 : heroUnlockSlot5);
    // The group is drawn first, then an item within it, so one of the five artifacts comes up more
    // often than one of the seven items of another group, 1 in 20 against 1 in 28. The bounds
    // repeat the array lengths and must change with them.
    auto pick = [&rng, this]() {
        switch (rng.Range(0, 4)) {
            case 0: return listITemKnight[static_cast<size_t>(rng.Range(0, 7))];
            case 1: return listITemArcher[static_cast<size_t>(rng.Range(0, 7))];
            case 2: return listITemMage[static_cast<size_t>(rng.Range(0, 7))];
            default: return listITemArtifact[static_cast<size_t>(rng.Range(0, 5))];
        }
    };
    itemUnlockSlot1 = pick();
    itemUnlockSlot6 = pick();
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // Without a definition the item stays null: its picture and name are left alone, its rarity
    // counts as 0 in the draw, and its slot pays nothing.
    _itemsSlot1 = dm ? dm->GetItemWithId(itemUnlockSlot1) : nullptr;
    _itemsSlot6 = dm ? dm->GetItemWithId(itemUnlockSlot6) : nullptr;
    for (int k = 0; k < 2; ++k) {
        const auto& item = k == 0 ? _itemsSlot1 : _itemsSlot6;
        if (!item) continue;
        data::BonusItems asReward;
        asReward.itemID = item->itemID;
        asReward.bonusItemTypes = item->itemType == data::ItemType::Weapon  ? Type::ItemWeapon
                                  : item->itemType == data::ItemType::Armor ? Type::ItemArmor
                                                                            : Type::ItemArtifact;
        if (Image* img = imgItemUnlock[static_cast<size_t>(k)].get()) {
            img->sprite = ItemBonusPackUI::IconFor(asReward);
            img->preserveAspect = true;
        }
        if (Text* t = lblItemPrize[static_cast<size_t>(k)].get()) {
            t->text = item->name;
            t->color = kit::RarityColor(static_cast<int>(item->gameItemType));
        }
    }
}

// ---- the wait between ad spins --------------------------------------------------------

void LuckySpinWheel::CheckCounterLuckySpin() {
    Show(btnFreeSpin, false);
    if (goldenSpin) {
        if (Button* b = btnSpin.get()) b->gameObject()->SetActive(true);
        Show(timeSpin, false);
        return;
    }
    if (_timeCounterReset >= 1 && _timeCounterReset <= TIME_WAITING) {
        if (Button* b = btnSpin.get()) b->gameObject()->SetActive(false);
        Show(timeSpin, true);
        // An earlier countdown is stopped first; two running together would each take a second off
        // the same counter.
        StopCoroutine(_counterTimer);
        _counterTimer = StartCoroutine(CounterTimerReset());
        return;
    }
    Show(timeSpin, false);
    ShowFreeLabel(false);
}

Routine LuckySpinWheel::CounterTimerReset() {
    // True only for a wait that begins at its full length, as after a spin. A wait resumed
    // partway, say at 120 after reopening, does not bring up the popup at 50.
    const bool full = _timeCounterReset == TIME_WAITING;
    // The wait shows from the start, not only after its first second.
    Set(lblTime, data::GameDataManager::ForMatTimeCounter(std::max(0, _timeCounterReset)));
    while (_timeCounterReset > 0) {
        co_await WaitSeconds(1);
        _timeCounterReset -= 1;
        Set(lblTime, data::GameDataManager::ForMatTimeCounter(std::max(0, _timeCounterReset)));
        if (full && _timeCounterReset == 50)
            if (auto& show = StoreServices::Get().showHostPopup) show(6);
        if (_timeCounterReset <= 1) {
            // Zero both ends the loop and lifts the check in SpinAction.
            _timeCounterReset = 0;
            if (Button* b = btnSpin.get()) b->gameObject()->SetActive(true);
            Show(timeSpin, false);
            timeOpen = StoreTime::NowText();
            kit::Prefs().SetString(kSpinDate, timeOpen);
            ShowFreeLabel(false);
        }
    }
}

// ---- spinning -----------------------------------------------------------------------------

void LuckySpinWheel::SpinFreeAction() {
    if (isWheel) return;
    const int free = kit::Prefs().GetInt(kFreeSpin);
    // The button may be out of date, so the saved count decides. With none left, the view falls
    // back to the normal button and the badge is cleared.
    if (free <= 0) {
        Show(btnFreeSpin, false);
        if (Button* b = btnSpin.get()) b->gameObject()->SetActive(true);
        if (auto& badge = StoreServices::Get().showNotifiLuckySpin) badge(false);
        return;
    }
    SpinLuckySpin();
    kit::Prefs().SetInt(kFreeSpin, free - 1);
    kit::Prefs().Save();
    // Writes the new count into the label, then hides the button again; it returns from
    // CheckCounterLuckySpin or the end of the countdown.
    ShowFreeLabel(true);
    Show(btnFreeSpin, false);
    if (auto& badge = StoreServices::Get().showNotifiLuckySpin) badge(free - 1 > 0);
}

void LuckySpinWheel::SpinAction() {
    if (isWheel || _timeCounterReset > 0) return;
    if (!shell::VqHelper::checkInternetAvail()) {
        kit::Alert("Offline", "No internet connection");
        return;
    }
    AdsManager* ads = AdsManager::GetInstance();
    if (!ads || !ads->IsRewardedReady()) return;
    // The ad outlives this call, so the callback holds a Ref and checks it instead of using a bare
    // this, which could be gone by then.
    Ref<LuckySpinWheel> self(this);
    ads->ShowRewardVideoAds(
        [self] {
            if (auto* wheel = self.get()) wheel->RewardedVideoAdRewardedEvent();
        },
        [] {});
}

void LuckySpinWheel::RewardedVideoAdRewardedEvent() {
    if (gameObject()->activeInHierarchy()) SpinLuckySpin();
}

void LuckySpinWheel::GoldenSpinAction() {
    if (auto& show = StoreServices::Get().showHostPopup) show(6);
    shell::ApplicationHelper::PostAnalyticsEvent("press_golden_spin");
}

void LuckySpinWheel::SpinLuckySpin() {
    // startWheel has the same check, but the grant comes before it: without this one, a second
    // call during a turn would pay out another prize.
    if (isWheel) return;
    const float r = engine::Random::Shared().Value();
    const int rarity1 = _itemsSlot1 ? static_cast<int>(_itemsSlot1->gameItemType) : 0;
    const int rarity6 = _itemsSlot6 ? static_cast<int>(_itemsSlot6->gameItemType) : 0;
    // totalSpin is still the number of this spin here. GrantNormal raises it, so the event sent
    // below reports the count after the spin.
    int slot = ApplyPity(SlotForDraw(r, rarity1, rarity6), totalSpin);
    _curSpinItem = slot;
    GrantNormal(slot);
    startWheel(slot);
    shell::ApplicationHelper::PostAnalyticsEvent(
        "lucky_spin_success", {{"rewared_id", std::to_string(slot)}, {"total_spin", std::to_string(totalSpin)}});
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) store->SaveCurrentLuckySpinQuest(0, 1);
}

// The one table of what each normal slot holds. GrantNormal and ShowNormal both read it, so a slot
// changed here changes in the payout and on screen together; the odds in SlotForDraw are separate
// and go by slot number.
LuckySpinWheel::NormalPrize LuckySpinWheel::NormalPrizeOf(int slot) const {
    using Kind = NormalPrize::Kind;
    switch (slot) {
        case 0: return {Kind::Coins, coinsLucky[0], nullptr};
        case 1: return {Kind::Item, 0, _itemsSlot1};
        case 2: return {Kind::Coins, coinsLucky[1], nullptr};
        case 3: return {Kind::Ally, heroUnlockSlot3, nullptr};
        case 4: return {Kind::Gems, 5, nullptr};
        case 5: return {Kind::Ally, heroUnlockSlot5, nullptr};
        case 6: return {Kind::Item, 0, _itemsSlot6};
        case 7: return {Kind::Gems, 40, nullptr};
        case 8: return {Kind::Coins, coinsLucky[2], nullptr};
        case 9: return {Kind::Gems, 200, nullptr};
        case 10: return {Kind::Gems, 50, nullptr};
        default: return {Kind::Coins, coinsLucky[3], nullptr};
    }
}

// Pays the prize into the profile and saves, with nothing shown yet. Without a profile it returns
// before the counters, so such a spin does not move the pity count.
void LuckySpinWheel::GrantNormal(int slot) {
    data::PlayerDataModel* p = kit::Profile();
    if (!p) return;
    const int zone = Zone();
    const NormalPrize prize = NormalPrizeOf(slot);
    auto coins = [&](int base) {
        p->IncreaseMoney(CoinPrize(remoteConfigPrize, base, zone), data::CurrencyDestination::SellItem);
    };
    auto gems = [&](int n) { p->IncreaseDiamond(n, data::CurrencyDestination::SellItem); };
    auto* granter = rewards::GameItemManager::GetInstance();
    auto item = [&](const std::shared_ptr<data::ItemModel>& def) {
        if (!def || !granter) return;
        data::BonusItems reward;
        reward.itemID = def->itemID;
        reward.itemName = def->name;
        reward.numbItems = 1;
        reward.bonusItemTypes = def->itemType == data::ItemType::Weapon  ? Type::ItemWeapon
                                : def->itemType == data::ItemType::Armor ? Type::ItemArmor
                                                                         : Type::ItemArtifact;
        granter->ClaimBonusItem(reward, false);
    };
    auto ally = [&](int id) {
        // The notification is raised only when NewAlly reports success.
        if (granter && granter->NewAlly(id)) shell::GameNotifiManager::GetInstance()->changeAllies = true;
    };
    switch (prize.kind) {
        case NormalPrize::Kind::Coins: coins(prize.amount); break;
        case NormalPrize::Kind::Gems: gems(prize.amount); break;
        case NormalPrize::Kind::Item: item(prize.item); break;
        case NormalPrize::Kind::Ally: ally(prize.amount); break;
    }
    // Marks a win of 40 or 200 gems, or of the coin slots with base 8000 or 100000.
    if (slot == 7 || slot == 8 || slot == 9 || slot == 11) kit::Prefs().SetInt(kHappy, 1);
    totalSpin += 1;
    totalSpinToday += 1;
    kit::Prefs().SetInt(kSpinNumb, totalSpin);
    kit::Prefs().SetInt(kSpinToday, totalSpinToday);
    kit::Prefs().Save();
    kit::SaveProfile();
}

// Only turns the wheel. The prize was already granted by GrantGoldenSpin, so calling this pays
// nothing.
void LuckySpinWheel::SpinGoldLuckyspin(int slot) {
    waitingGolden_ = false;
    _curSpinItem = slot;
    startWheel(slot);
    shell::ApplicationHelper::PostAnalyticsEvent("golden_spin_success");
}

void LuckySpinWheel::startWheel(int curSpinItem) {
    if (isWheel) return;
    if (Button* b = btnGoldSpin.get()) b->interactable = false;
    isWheel = true;
    if (curSpinItem < 0) return;
    Rigidbody2D* rb = _rigbody.get();
    const int slots = goldenSpin ? kGoldenSlots : kSlots;
    // In parts of a sector: up to 9 degrees either way on twelve slots and 13.5 on eight. Staying
    // under half a sector keeps the pointer inside the drawn slot.
    const float jitter = engine::Random::Shared().Range(-0.3f, 0.3f);
    force = goldenSpin ? luckySpinForceGolden[static_cast<size_t>(curSpinItem)]
                       : luckySpinForce[static_cast<size_t>(curSpinItem)];
    if (rb) {
        // Where the wheel rests now (less whole turns, so the angle stays small).
        const float now = std::fmod(rb->rotation(), 360.0f);
        rb->SetRotation(now);
        // Five turns and up to one more make 1800 to 2160 degrees, so the starting speed set below
        // lies between 1350 and 1620 degrees per second. The drag must be the same value that the
        // speed is computed with, or the wheel would come to rest elsewhere.
        turnTarget_ = FinalRotation(now, curSpinItem, slots, 5, jitter);
        rb->SetAngularDrag(kAngularDrag);
        // The one spin that comes to rest on the drawn slot: with damping d a
        // body turning at w turns w / d degrees before it stops.
        rb->SetAngularVelocity((turnTarget_ - now) * kAngularDrag);
        rb->WakeUp();
    }
    if (AudioSource* s = FidgetSound.get(); s && shell::SoundManager::GetInstance()->isPlaySound) s->Play();
}

void LuckySpinWheel::Update() {
    Rigidbody2D* rb = _rigbody.get();
    if (!rb) return;
    // Copied before the isWheel check, so the picture also takes up the final rotation, which is
    // set at the end of the last turning frame.
    if (GameObject* view = wheelView.get()) view->transform().localRotation = rb->rotation();
    if (!isWheel) return;
    const float w = rb->angularVelocity();
    if (AudioSource* s = FidgetSound.get()) s->SetVolume(std::min(std::fabs(w) / 70.0f, 1.0f));
    // At 6 degrees per second and a drag of 0.75 the wheel has 6 / 0.75 = 8 degrees left, which
    // the jump to turnTarget_ covers. From the starting speeds above this point comes after a
    // little over seven seconds.
    if (std::fabs(w) < kStopSpeed) {
        rb->SetAngularVelocity(0);
        rb->SetAngularDrag(1);
        // The last degrees: the wheel settles on its slot.
        rb->SetRotation(turnTarget_);
        finishWheel();
    }
}

// Shows what was granted before the turn and opens the wheel for the next spin. Nothing is paid
// out here.
void LuckySpinWheel::finishWheel() {
    if (AudioSource* s = FidgetSound.get()) s->Stop();
    isWheel = false;
    if (goldenSpin) {
        if (auto prize = LuckyspinGoldController::pendingPrize) {
            // Cleared before anything is shown, so the prize appears once; left in place, it would
            // make OnEnable turn the golden wheel for it again.
            LuckyspinGoldController::pendingPrize = nullptr;
            if (prize->coins || prize->gems)
                if (auto& show = StoreServices::Get().showAddMoney) show(prize->coins, prize->gems, 0, 0, "");
            if (!prize->items.empty()) {
                for (size_t i = 0; i < prize->items.size(); ++i) {
                    // Claim cells are kept and reused. New ones are made only when the prize holds
                    // more items than before, and if no cell can be made the loop gives up instead
                    // of running forever.
                    while (listItemBonusClaim.size() <= i) {
                        ItemBonusPackUI* cell = makeClaimCell && claimParent
                                                    ? makeClaimCell(claimParent.get(), static_cast<int>(i))
                                                    : nullptr;
                        if (!cell) break;
                        listItemBonusClaim.emplace_back(cell);
                    }
                    if (i < listItemBonusClaim.size()) {
                        listItemBonusClaim[i]->gameObject()->SetActive(true);
                        listItemBonusClaim[i]->SetItemBonus(prize->items[i], prize->items[i].levelBonus);
                    }
                }
                // Cells left from a larger earlier prize are hidden.
                for (size_t i = prize->items.size(); i < listItemBonusClaim.size(); ++i)
                    listItemBonusClaim[i]->gameObject()->SetActive(false);
                Show(popupClaim, true);
            }
            if (prize->box)
                if (auto& reveal = StoreServices::Get().showLootBoxRewards) reveal(prize->box, prize->boxRewards);
        }
    } else {
        ShowNormal(_curSpinItem);
        // The wait runs from the moment the wheel stops, after free and ad spins alike. The time
        // is saved too, so that OnEnable can work out the rest after a reopening.
        _timeCounterReset = TIME_WAITING;
        timeOpen = StoreTime::NowText();
        kit::Prefs().SetString(kSpinDate, timeOpen);
        CheckCounterLuckySpin();
    }
    if (Button* b = btnGoldSpin.get()) b->interactable = true;
}

void LuckySpinWheel::ShowNormal(int slot) {
    const int zone = Zone();
    const NormalPrize prize = NormalPrizeOf(slot);
    auto& slots = StoreServices::Get();
    auto coins = [&](int base) {
        // GrantNormal raised the balance without calling a refresh; the displays are asked to
        // catch up here, together with the prize.
        kit::RefreshCurrency();
        if (slots.showAddMoney) slots.showAddMoney(CoinPrize(remoteConfigPrize, base, zone), 0, 0, 0, "");
    };
    auto gems = [&](int n) {
        kit::RefreshCurrency();
        if (slots.showAddMoney) slots.showAddMoney(0, n, 0, 0, "");
    };
    auto item = [&](const std::shared_ptr<data::ItemModel>& def) {
        if (def) rewards::RewardsServices::Get().showCraftReward(*def);
    };
    auto ally = [&](int id) {
        auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
        if (auto def = dm ? dm->GetAlliesHeroWithID(id) : nullptr)
            if (slots.showAllyReward) slots.showAllyReward(*def);
        if (slots.closeCurrentHostPopup) slots.closeCurrentHostPopup();
    };
    switch (prize.kind) {
        case NormalPrize::Kind::Coins: coins(prize.amount); break;
        case NormalPrize::Kind::Gems: gems(prize.amount); break;
        case NormalPrize::Kind::Item: item(prize.item); break;
        case NormalPrize::Kind::Ally: ally(prize.amount); break;
    }
}

void LuckySpinWheel::ShowItem1Detail() {
    if (_itemsSlot1)
        if (auto& show = StoreServices::Get().showItemDetail) show(*_itemsSlot1);
}

void LuckySpinWheel::ShowItem2Detail() {
    if (_itemsSlot6)
        if (auto& show = StoreServices::Get().showItemDetail) show(*_itemsSlot6);
}

// ---- the golden wheel's purchase ---------------------------------------------------------

void LuckyspinGoldController::Start() {
    SetBonusPackData(ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID));
}

// Keeps a plain pointer to the pack and does not own it. With no pack the price label stays as it
// was, and BuyluckyspinGold starts no purchase.
void LuckyspinGoldController::SetBonusPackData(InAppModel* pack) {
    bonusModel = pack;
    if (pack) Set(lblPrice, IAPMoneyController::PriceText(pack->packID));
}

void LuckyspinGoldController::BuyluckyspinGold() {
    LuckySpinWheel* wheel = _spinWheel.get();
    // No purchase while the wheel turns, since startWheel would ignore a second spin.
    if (wheel && wheel->isWheel) return;
    if (bonusModel) {
        Ref<LuckyspinGoldController> self(this);
        IAPMoneyController::GetInstance()->BuyConsumable(
            bonusModel->storePackName,
            [self](const Tariff& t) {
                if (auto* c = self.get()) c->OnIapSuccess(t);
            },
            nullptr);
    }
    // Counts presses, not sales: it is sent even when no pack is set.
    shell::ApplicationHelper::PostAnalyticsEvent("golden_spin_buy");
}

// Turns the wheel for a finished purchase. It relies on GrantGoldenSpin having run first, because
// without a pendingPrize there is no slot to turn to; purchases of other products are ignored.
void LuckyspinGoldController::OnIapSuccess(const Tariff& tariff) {
    if (!bonusModel || tariff._productID != bonusModel->storePackName) return;
    if (LuckySpinWheel* wheel = _spinWheel.get(); wheel && pendingPrize) wheel->SpinGoldLuckyspin(pendingPrize->slot);
}

void LuckyspinGoldController::ClosePopup() {
    LuckySpinWheel* wheel = _spinWheel.get();
    if (wheel && wheel->isWheel) return;
    if (auto& show = StoreServices::Get().showHostPopup) show(5);
}

// Only describes the prize and grants nothing. The contents of a box are not rolled here;
// boxRewards stays empty until GrantGoldenSpin fills it.
LuckyspinGoldController::Prize LuckyspinGoldController::PrizeOf(int slot, int j) {
    Prize prize;
    prize.slot = slot;
    auto* catalogue = ListIAPManager::GetInstance();
    auto packItems = [&](int legendaryBase, int epicBase, bool legendary, bool epic) {
        // j moves within three neighbouring packs: 0, 1 and 2 give 43, 44 and 45 here, and 40, 41
        // and 42 below. An id of 0 stands for a pack that is not wanted and is skipped.
        const int legendaryPack = j == 2 ? legendaryBase + 2 : j == 1 ? legendaryBase + 1 : legendaryBase;
        const int epicPack = j == 2 ? epicBase + 2 : j == 1 ? epicBase + 1 : epicBase;
        for (int id : {legendary ? legendaryPack : 0, epic ? epicPack : 0})
            if (const InAppModel* pack = id ? catalogue->GetInAppModelWithPackID(id) : nullptr)
                prize.items.insert(prize.items.end(), pack->listBonusItems.begin(), pack->listBonusItems.end());
    };
    switch (slot) {
        case 0: prize.coins = 1000000; break;
        case 1: prize.gems = 500; break;
        case 2: packItems(43, 40, true, false); break;
        case 3: prize.coins = 5000000; break;
        case 4: prize.box = LootBoxManager::GetInstance()->GetTreaSureModelWithID(4); break;
        case 5: prize.gems = 1000; break;
        case 6: packItems(43, 40, false, true); break;
        // Slot 7, and also a number outside the wheel, gets coins, gems, the box and both packs;
        // with j at 2 those are packs 45 and 42.
        default:
            prize.coins = 6000000;
            prize.gems = 1500;
            prize.box = LootBoxManager::GetInstance()->GetTreaSureModelWithID(4);
            packItems(43, 40, true, true);
            break;
    }
    return prize;
}

void LuckyspinGoldController::GrantGoldenSpin(const InAppModel* /*pack*/, const Tariff& /*tariff*/) {
    kit::Prefs().SetInt("numbInApp", kit::Prefs().GetInt("numbInApp") + 1);
    kit::Prefs().SetInt("PurchasePlayer", 1);
    lastGoldenSlot = LuckySpinWheel::NextGoldenSlot(lastGoldenSlot);
    // Of the 19 numbers, six leave 0, seven leave 1 and six leave 2, so the middle pack is
    // slightly more likely.
    const int j = engine::Random::Shared().RangeInclusive(1, 19) % 3;
    auto prize = std::make_shared<Prize>(PrizeOf(lastGoldenSlot, j));
    if (data::PlayerDataModel* p = kit::Profile()) {
        if (prize->coins) p->IncreaseMoney(prize->coins, data::CurrencyDestination::SellItem);
        if (prize->gems) p->IncreaseDiamond(prize->gems, data::CurrencyDestination::SellItem);
    }
    if (auto* granter = rewards::GameItemManager::GetInstance())
        for (data::BonusItems item : prize->items) granter->ClaimBonusItem(item, false);
    if (prize->box) prize->boxRewards = PopupLootBoxInfo::RollAndGrant(*prize->box, 1, false);
    // Saved once after the coins, gems, items and box contents are all in, and before anything is
    // shown.
    kit::SaveProfile();
    kit::RefreshCurrency();
    // A golden wheel on screen turns to it; otherwise it shows at once.
    Engine* e = Engine::Current();
    LuckySpinWheel* open = nullptr;
    if (e)
        for (LuckySpinWheel* w : e->FindObjectsOfType<LuckySpinWheel>())
            if (w->goldenSpin) open = w;
    if (open) {
        // Kept for OnIapSuccess, which turns the wheel, or for the wheel's next OnEnable.
        // finishWheel then shows and clears it.
        pendingPrize = prize;
    } else {
        pendingPrize = nullptr;
        ShowPrize(*prize);
    }
}

void LuckyspinGoldController::ShowPrize(const Prize& prize) {
    auto& slots = StoreServices::Get();
    if ((prize.coins || prize.gems) && slots.showAddMoney) slots.showAddMoney(prize.coins, prize.gems, 0, 0, "");
    if (prize.box && slots.showLootBoxRewards) slots.showLootBoxRewards(prize.box, prize.boxRewards);
}

}  // namespace quorvel::store
