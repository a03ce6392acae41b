/*
 * Pays coins earned while away and gifts left in the preferences by a push. The hub button turns
 * the stored minutes and the player's progress into a coin rate, then hands both to the claim
 * popup, which pays once, plain or doubled after a rewarded video. The push popup follows the same
 * pattern with stored coins, gems and stamina. Both pay through one helper that saves the profile,
 * then zero their stored amounts, so a reward is spent when its key is cleared. The builders at
 * the end create the widgets and connect the buttons to these methods.
 */
#include "quests/OfflineCoins.h"
#include "shell/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/GameStageManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "online/RemoteSettingSaveGame.h"
#include "quests/QuestsServices.h"
#include "quests/QuestsUi.h"
#include "shell/IPlayerPanel.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/AdsManager.h"

namespace quorvel::quests {

using engine::GameObject;
using engine::Ref;

namespace {

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

// Null when the session holds no player manager or its profile is not there yet, so callers test
// the result before use.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

// Multiplies in 64 bits and clamps to 0 through INT32_MAX, so a huge reward sticks at the maximum
// instead of wrapping negative, and a negative factor gives 0.
int Product(int a, int b) { return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) * b, 0, INT32_MAX)); }

// Shared payout for both popups. Amounts of zero or less are skipped, and the profile is saved
// once, after all the balances have changed. The player panel is refreshed only if one exists.
// Callers guard against a second call themselves, since nothing here remembers what was paid.
void PayCurrency(int coins, int gems, int stamina) {
    data::PlayerDataModel* p = Profile();
    if (!p) return;
    if (gems > 0) p->IncreaseDiamond(gems, data::CurrencyDestination::SellItem);
    if (coins > 0) p->IncreaseMoney(coins, data::CurrencyDestination::SellItem);
    if (stamina > 0) p->stamina = data::PlayerDataModel::ClampedSum(p->stamina, stamina);
    if (shell::IPlayerPanel* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    data::PlayerManager::GetInstance()->SavePlayerData();
    QuestsServices::Get().showPopupAddMoney(coins, gems, stamina, 0, "");
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CollectReward);
}

// Closes through the popup controller when the object has one; otherwise the object is just
// deactivated.
void ClosePopupOf(engine::Component* c) {
    if (auto* pc = c->GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        c->gameObject()->SetActive(false);
}

}  // namespace

// --- The hub's button ------------------------------------------------------------------

void OfflineCoinManager::RecordOf(int zone, bool pastTen, int& recordZone, int& recordStage) {
    // The record is always stage 10 of the last zone whose stage 10 the player has reached. In
    // zone 3 at stage 4 that is zone 2; at stage 10 or later it is zone 3 itself.
    recordStage = 10;
    // From zone 8 up the lookup stays at zone 7 or 6 whatever the zone. Below that, zone 1 before
    // stage 10 gives record zone 0, which the caller must not look up.
    if (zone >= 8)
        recordZone = pastTen ? 7 : 6;
    else
        recordZone = pastTen ? zone : zone - 1;
}

// Each zone step is worth 75, and reaching stage 10 counts as one more step. The mode bonuses do
// not add up: hard gives 50 and hides normal's 25. Zone 3 past ten with normal mode gives 75 * 3 +
// 25 = 250. Zone 1 before stage 10, or a zone outside 1 to 10, gives 0.
int OfflineCoinManager::BaseRate(int zone, bool pastTen, bool normal, bool hard) {
    if (zone < 1 || zone > 10) return 0;
    const int level = zone - 1 + (pastTen ? 1 : 0);
    if (level == 0) return 0;
    return 75 * level + (hard ? 50 : normal ? 25 : 0);
}

// Decides once, on waking, whether the button shows, and computes the rate and minutes that a
// click later passes on. The instance is published before the early exits, so a hidden button is
// registered too.
void OfflineCoinManager::Awake() {
    engine::SceneInstance<OfflineCoinManager>::Publish(this, *this);
    if (!online::RemoteSettingSaveGame::GetInstance()->showOfflineCoins) {
        gameObject()->SetActive(false);
        return;
    }
    data::PlayerDataModel* p = Profile();
    int minutes = Prefs().GetInt(kOfflineMinutesKey);
    // Without a profile, without minutes, or before tutorial step 9, the stored minutes are
    // discarded, so time away during the early tutorial is not paid later. The other two exits
    // leave the key as it is.
    if (!p || minutes <= 0 || p->Tutorial < 9) {
        Prefs().SetInt(kOfflineMinutesKey, 0);
        Prefs().Save();
        gameObject()->SetActive(false);
        return;
    }
    // Only the working copy is capped; the stored value stays until a claim zeroes it.
    offLineminutes = std::min(minutes, kMaxMinutes);
    const bool pastTen = p->stageID >= 10;
    int recordZone = 0, recordStage = 10;
    RecordOf(p->zoneID, pastTen, recordZone, recordStage);
    bool normal = false, hard = false;
    // Record zone 0 means no stage 10 has been reached, so both mode flags stay false. A missing
    // row has the same effect.
    if (recordZone >= 1)
        if (auto row = data::GameStageManager::GetInstance()->GetGameStage(recordZone, recordStage)) {
            hard = row->hardMode == 1;
            normal = row->normalMode == 1;
        }
    const int rate = BaseRate(p->zoneID, pastTen, normal, hard);
    if (rate == 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Half the base rate is paid per minute, rounded down: 250 gives 125, so 60 minutes show 7500,
    // while the lowest rate of 75 gives 37.
    bonusCoins = rate / 2;
    if (auto* t = lblCoins.get()) t->text = shell::VqHelper::FormatGameMoney(Product(bonusCoins, offLineminutes));
}

// Passes the values computed on waking, not the stored minutes, which is why the button has to be
// hidden once the claim is paid.
void OfflineCoinManager::ClaimCoinOffline() { QuestsServices::Get().showPopupOfflineCoins(bonusCoins, offLineminutes); }

void OfflineCoinManager::Hide() { gameObject()->SetActive(false); }

// --- The claim popup --------------------------------------------------------------------

void OfflineCoinsClaim::Awake() {
    // The double needs a video, so the button is off without a connection. This is tested once
    // here, not each time data is set.
    if (auto* b = btnX2.get()) b->interactable = shell::VqHelper::checkInternetAvail();
}

// Must run before a claim, since it supplies the amounts paid and clears the claimed flag so a
// reused popup can pay again.
void OfflineCoinsClaim::SetOfflineCoinData(int coins, int minutes) {
    coinsBonus = coins;
    bonusMinutes = minutes;
    isClaim = false;
    if (auto* t = lblCoins.get()) t->text = shell::VqHelper::FormatGameMoney(Product(coins, minutes));
    // The counter is given seconds, hence the factor of 60.
    if (auto* t = lblTimes.get()) t->text = shell::VqHelper::ForMatTimeCounter(Product(minutes, 60));
    if (auto* t = lblCurCoins.get()) t->text = std::to_string(coins) + "/Min";
}

// Common end of the plain and doubled claims; coins is the final total, already doubled where that
// applies. The flag is set first so that any later claim returns early, and the minutes are zeroed
// on both paths. Only a doubled claim raises the x2 counter.
void OfflineCoinsClaim::Pay(int coins, bool doubled) {
    isClaim = true;
    PayCurrency(coins, 0, 0);
    Prefs().SetInt(kOfflineMinutesKey, 0);
    if (doubled) Prefs().SetInt(kX2CoinsOfflineKey, Prefs().GetInt(kX2CoinsOfflineKey) + 1);
    Prefs().Save();
    engine::Log::Info("Offline coins: " + std::to_string(coins) + (doubled ? " (doubled)" : ""));
    if (OfflineCoinManager* button = OfflineCoinManager::GetInstance()) button->Hide();
    ClosePopupOf(this);
}

void OfflineCoinsClaim::ClaimCoinsAction() {
    if (isClaim) return;
    Pay(Product(coinsBonus, bonusMinutes), false);
}

void OfflineCoinsClaim::X2CoinAction() {
    auto* ads = store::AdsManager::GetInstance();
    // Nothing starts after a claim or while no rewarded video is ready; the plain claim still
    // works then.
    if (isClaim || !ads || !ads->IsRewardedReady()) return;
    Ref<OfflineCoinsClaim> self(this);
    ads->ShowRewardVideoAds(
        [self] {
            // The video runs for a while, so the popup is looked up again when it ends. If it is
            // gone or hidden, no double is paid. The same lookup is repeated after the short
            // delay.
            OfflineCoinsClaim* popup = self.get();
            if (!popup || !popup->gameObject()->activeInHierarchy()) return;
            engine::Tweens::DelayedCall(kDoubleDelay, [self] {
                if (auto* p = self.get()) p->ClaimOfflineCoins();
            });
        },
        [] {});
}

void OfflineCoinsClaim::ClaimOfflineCoins() {
    // A plain claim already made pays nothing more.
    if (isClaim) return;
    // Both products are clamped, so doubling a total near the limit stays at INT32_MAX. With 125
    // coins and 60 minutes this pays 15000.
    Pay(Product(2, Product(coinsBonus, bonusMinutes)), true);
}

// --- The push popup -----------------------------------------------------------------------

int NotificationMoneyControl::ReadKey(const char* key, int cap) { return std::clamp(Prefs().GetInt(key), 0, cap); }

// Reads with the same caps as the popup's load, so a negative stored value counts as no reward
// here just as it shows none there.
bool NotificationMoneyControl::HasReward() {
    return ReadKey(kPushCoinsKey, kMaxCoins) > 0 || ReadKey(kPushGemsKey, kMaxGems) > 0 ||
           ReadKey(kPushStaminaKey, kMaxStamina) > 0;
}

void NotificationMoneyControl::OnEnable() { Load(); }

// Runs on each enable, rereading the stored gift and clearing the claimed flag, so a reopened
// popup shows what is stored now and drops any doubling held only in memory.
void NotificationMoneyControl::Load() {
    isClaim = false;
    curCoinsBonus = ReadKey(kPushCoinsKey, kMaxCoins);
    curGemsBonus = ReadKey(kPushGemsKey, kMaxGems);
    curStaminasBonus = ReadKey(kPushStaminaKey, kMaxStamina);
    auto line = [](const Ref<GameObject>& item, const Ref<engine::ui::Text>& label, int amount) {
        // A row with nothing to give is hidden rather than shown as 0.
        if (GameObject* g = item.get()) g->SetActive(amount > 0);
        if (auto* t = label.get()) t->text = shell::VqHelper::FormatGameMoney(amount);
    };
    line(itemCoins, lblCoins, curCoinsBonus);
    line(itemGems, lblGems, curGemsBonus);
    line(itemStaminas, lblStaminas, curStaminasBonus);
    if (auto* b = btnX2.get()) b->interactable = shell::VqHelper::checkInternetAvail();
}

void NotificationMoneyControl::ClaimCoinsAction() {
    if (isClaim) return;
    // Set before paying, so a second tap or the delayed call after a video finds the gift already
    // taken.
    isClaim = true;
    engine::Log::Info("ClaimCoinsAction");
    PayCurrency(curCoinsBonus, curGemsBonus, curStaminasBonus);
    Prefs().SetInt(kPushCoinsKey, 0);
    Prefs().SetInt(kPushGemsKey, 0);
    Prefs().SetInt(kPushStaminaKey, 0);
    Prefs().Save();
    ClosePopupOf(this);
    engine::Log::Info("ClaimCoinsAction2");
}

void NotificationMoneyControl::X2CoinAction() {
    auto* ads = store::AdsManager::GetInstance();
    if (isClaim || !ads || !ads->IsRewardedReady()) return;
    // Turned off at once so a second tap cannot start another video; the next load sets it again
    // by connection.
    if (auto* b = btnX2.get()) b->interactable = false;
    Ref<NotificationMoneyControl> self(this);
    ads->ShowRewardVideoAds(
        [self] {
            NotificationMoneyControl* popup = self.get();
            if (!popup || !popup->gameObject()->activeInHierarchy() || popup->isClaim) return;
            // Only coins are doubled; gems and stamina keep their amounts. The doubled figure is
            // stored before the delay, so a plain claim tapped meanwhile pays it too, and the
            // delayed call then does nothing.
            popup->curCoinsBonus = Product(popup->curCoinsBonus, 2);
            Prefs().SetInt(kX2CoinsPushKey, Prefs().GetInt(kX2CoinsPushKey) + 1);
            Prefs().Save();
            engine::Tweens::DelayedCall(kDoubleDelay, [self] {
                if (auto* p = self.get()) p->ClaimCoinsAction();
            });
        },
        [] {});
}

// --- Templates ------------------------------------------------------------------------

namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

// The foot of a popup that pays coins: claim, and x2 for a rewarded video.
template <class Popup>
void ClaimButtons(GameObject* p, float W, float H, Popup* ui) {
    // Works for any popup type with ClaimCoinsAction, X2CoinAction and btnX2. At a width of 860
    // the buttons span 80 to 400 and 460 to 780, leaving equal margins.
    Ref<Popup> ref(ui);
    Button* claim = K::MakeButton(p, "green", Tr("claim"), {80, H - 210, 320, 124}, 48);
    claim->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClaimCoinsAction();
    });
    Button* x2 = K::MakeButton(p, "orange", "x2", {W - 400, H - 210, 320, 124}, 48);
    // Shown while the popup's connection test has left the button not interactable.
    x2->disabledSprite = "ui/button_grey";
    // The icon lies on top of the button, so it must not catch the taps meant for it.
    K::AddImage(K::Place(x2->gameObject(), "Video", 24, 26, 72, 72), "icon_video")->raycastTarget = false;
    x2->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->X2CoinAction();
    });
    ui->btnX2 = Ref<Button>(x2);
}

// The hub's button fills the place it is given (300 x 120).
void BuildButton(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* ui = root.AddComponent<OfflineCoinManager>();
    GameObject* pill = K::Place(&root, "Pill", 50, 24, 250, 80);
    K::AddSliced(pill, "panel_dark", K::kPanelBorder, 0.45f);
    ui->lblCoins = Ref<Text>(K::Label(pill, "", {60, 0, 180, 80}, {.size = 40, .color = K::kGold, .outline = 4}));
    Image* sack = K::AddImage(K::Place(&root, "Sack", 0, 0, 120, 120), "quests/coin_sack");
    sack->preserveAspect = true;
    // An invisible image over the whole root gives the button a surface to be tapped, beyond the
    // pill and sack artwork.
    K::AddImage(&root, "", Color::Clear());
    auto* b = root.AddComponent<Button>();
    b->pressedScale = 0.94f;
    Ref<OfflineCoinManager> ref(ui);
    b->onClick.Connect([ref] {
        if (auto* m = ref.get()) m->ClaimCoinOffline();
    });
    // A gentle bob draws the eye to coins waiting.
    engine::Tweens::Scale(sack->gameObject(), 1.08f, 0.6f)->SetLoops(-1, engine::LoopType::Yoyo);
}

void BuildClaim(GameObject& root) {
    constexpr float W = 860, H = 900;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("offline_coins"), W, H);
    K::AnimateFrame(f);
    auto* ui = root.AddComponent<OfflineCoinsClaim>();
    GameObject* p = f.panel;
    K::AddImage(K::Place(p, "Glow", W / 2 - 220, 90, 440, 360), "glow", Color{255, 220, 140, 160})->raycastTarget =
        false;
    Image* sack = K::AddImage(K::Place(p, "Sack", W / 2 - 130, 120, 260, 260), "quests/coin_sack");
    sack->preserveAspect = true;
    ui->lblCoins = Ref<Text>(K::Label(p, "", {0, 390, W, 100}, {.size = 80, .color = K::kGold, .outline = 6}));
    K::Label(p, Tr("offline_away"), {80, 500, 380, 60},
             {.size = 36, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    ui->lblTimes =
        Ref<Text>(K::Label(p, "", {460, 500, 320, 60}, {.size = 40, .align = TextAnchor::Right, .outline = 3}));
    K::Label(p, Tr("offline_rate"), {80, 570, 380, 60},
             {.size = 36, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    ui->lblCurCoins =
        Ref<Text>(K::Label(p, "", {460, 570, 320, 60}, {.size = 40, .align = TextAnchor::Right, .outline = 3}));
    ClaimButtons(p, W, H, ui);
}

void BuildPush(GameObject& root) {
    constexpr float W = 860, H = 980;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("push_gift"), W, H);
    K::AnimateFrame(f);
    auto* ui = root.AddComponent<NotificationMoneyControl>();
    GameObject* p = f.panel;
    Image* gift = K::AddImage(K::Place(p, "Gift", W / 2 - 110, 90, 220, 220), "home_gift");
    gift->preserveAspect = true;
    // Ties each icon to the popup fields its row fills, through member pointers, so one loop
    // builds all the rows. A new currency needs an entry here and a matching line in the popup's
    // load.
    struct Line {
        const char* icon;
        Ref<GameObject> NotificationMoneyControl::*item;
        Ref<Text> NotificationMoneyControl::*label;
    };
    const Line lines[3] = {
        {"icon_coin", &NotificationMoneyControl::itemCoins, &NotificationMoneyControl::lblCoins},
        {"icon_gem", &NotificationMoneyControl::itemGems, &NotificationMoneyControl::lblGems},
        {"icon_stamina", &NotificationMoneyControl::itemStaminas, &NotificationMoneyControl::lblStaminas}};
    // Three rows of 96 with two gaps of 16 take 320 of the 330 height, so a fourth row would not
    // fit without moving the buttons below.
    GameObject* list = K::Place(p, "Lines", 160, 340, W - 320, 330);
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 16;
    column->childAlignment = TextAnchor::Top;
    for (const Line& l : lines) {
        GameObject* row = GameObject::Create("Line", list);
        row->AddComponent<RectTransform>()->sizeDelta = {W - 320, 96};
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.4f);
        K::AddImage(K::Place(row, "Icon", 20, 6, 84, 84), l.icon)->preserveAspect = true;
        ui->*(l.label) =
            Ref<Text>(K::Label(row, "", {120, 0, W - 480, 96}, {.size = 48, .align = TextAnchor::Left, .outline = 4}));
        ui->*(l.item) = Ref<GameObject>(row);
    }
    ClaimButtons(p, W, H, ui);
}

}  // namespace

// Binds each template key to its builder, so this has to run before any of the three is created by
// key.
void RegisterOfflineCoinTemplates() {
    engine::Templates::Register(OfflineCoinManager::kTemplate, [](GameObject& root, bool&) { BuildButton(root); });
    engine::Templates::Register(OfflineCoinsClaim::kTemplate, [](GameObject& root, bool&) { BuildClaim(root); });
    engine::Templates::Register(NotificationMoneyControl::kTemplate, [](GameObject& root, bool&) { BuildPush(root); });
}

}  // namespace quorvel::quests
