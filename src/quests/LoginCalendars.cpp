/*
 * Runs two login reward calendars, one of four weeks and one of seven days, and builds their
 * popups. Each keeps its progress as a number in the player profile (loginDay, counted from 1, and
 * gift7day, counted from 0) plus a preference flag that marks a gift as waiting. Opening a
 * calendar turns number and flag into markers on the day cells; a claim pays the gift, moves the
 * number on, saves the profile and then clears the flag, so a further press just closes the popup.
 * Equipment goes through a shared reward panel that grants the items as it shows them. The
 * builders at the end fill the lists that the logic indexes by day, so cell order and fixed prize
 * texts must agree with the claim code.
 */
#include "quests/LoginCalendars.h"
#include "shell/GameSession.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "online/RemoteSettingSaveGame.h"
#include "quests/QuestsServices.h"
#include "rewards/GameItemManager.h"
#include "shell/IPlayerPanel.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/ItemBonusPackUI.h"

namespace quorvel::quests {

using engine::GameObject;
using engine::Ref;
using Type = data::BonusItems::BonusItemType;

namespace {

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

// Null when the session has no PlayerManager or no profile, so callers must test it. The claim
// paths stop on null, while the display paths fall back to login day 1 or to zero claimed days.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

// Name and rarity come from the item's definition. Without a GameDataManager or a definition the
// item still carries its type, id and count.
data::BonusItems Item(Type type, int id, int count = 1) {
    data::BonusItems item;
    item.bonusItemTypes = type;
    item.itemID = id;
    item.numbItems = count;
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>())
        if (auto def = dm->GetItemWithId(id)) {
            item.itemName = def->name;
            item.gameItemRate = def->gameItemType;
        }
    return item;
}

// Both calendars pay currency here. Amounts of zero or less are skipped, the player bar is
// refreshed, and the profile is saved before the popup that shows the gain. Without a profile
// nothing is paid or shown.
void CurrencyGrantOf(int coins, int gems) {
    data::PlayerDataModel* p = Profile();
    if (!p) return;
    if (coins > 0) p->IncreaseMoney(coins, data::CurrencyDestination::Others);
    if (gems > 0) p->IncreaseDiamond(gems, data::CurrencyDestination::Others);
    if (shell::IPlayerPanel* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    data::PlayerManager::GetInstance()->SavePlayerData();
    QuestsServices::Get().showPopupAddMoney(coins, gems, 0, 0, "");
}

}  // namespace

// --- A day -----------------------------------------------------------------------------

void DailyBonusItemUI::SetMarkers(bool canClaim, bool hasClaim) {
    if (GameObject* done = hasCollectObj.get()) done->SetActive(hasClaim);
    if (GameObject* today = canCollectObj.get()) {
        today->SetActive(canClaim);
        auto* group = today->GetComponent<engine::ui::CanvasGroup>();
        if (group) {
            // Markers are set again on each redraw, for example when paging weeks. The running
            // fade is stopped and alpha put back to 1 first, otherwise fades would pile up on the
            // same group and a glow could keep a half-faded value.
            engine::Tweens::Kill(group);
            group->alpha = 1;
            if (canClaim) engine::Tweens::Fade(group, 0.5f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void DailyBonusItemUI::SetDayLabel(int day) {
    if (auto* t = lblDay.get()) t->text = Tr("day") + " " + std::to_string(day);
}

void DailyBonusItemUI::SetNewDailyGift(bool canClaim, bool hasClaim, int day) {
    SetMarkers(canClaim, hasClaim);
    SetDayLabel(day);
}

void DailyBonusItemUI::SetItemPrize(const std::string& prize) {
    if (auto* t = lblNumbItem.get()) t->text = prize;
}

// The day counts from 0 here, matching gift7day, and is shown one higher. The cell keeps the popup
// and its claimable state because CollectGift7Day needs both later.
void DailyBonusItemUI::SeBonusGift7Day(bool canClaim, int day, Popup7DayBonusUI* popup7Day) {
    popup7dayGift = Ref<Popup7DayBonusUI>(popup7Day);
    SetDayLabel(day + 1);
    todayGift = canClaim;
    data::PlayerDataModel* p = Profile();
    const int claimed = p ? p->gift7day : 0;
    // gift7day is the number of days claimed and so also the index of the next one. With 2
    // claimed, cells 0 and 1 are stamped, cell 2 glows if its gift is waiting, and cells 3 to 6
    // show neither marker.
    SetMarkers(day == claimed && canClaim, day < claimed);
}

// Does nothing unless SeBonusGift7Day marked this cell as today's gift. The popup pays the prize,
// and this method records the claim.
void DailyBonusItemUI::CollectGift7Day() {
    if (!todayGift) return;
    data::PlayerDataModel* p = Profile();
    Popup7DayBonusUI* popup = popup7dayGift.get();
    if (!p || !popup) return;
    const int day = p->gift7day;
    popup->ClaimBonus7Day(day);
    // The count is moved on after the prize is paid and saved straight away. The next Load then
    // stamps this day and looks at the following one.
    p->gift7day = day + 1;
    data::PlayerManager::GetInstance()->SavePlayerData();
    // Blocks a second payment from this cell, which may stay on screen behind the reward panel.
    todayGift = false;
    SetMarkers(false, true);
    ClaimEffect(gameObject());
    // With the flag at 0, ClaimAction closes the popup instead of claiming, and Load marks no cell
    // as claimable.
    Prefs().SetInt(Popup7DayBonusUI::kFlagKey, 0);
    Prefs().Save();
    engine::Log::Info("7-day gift: day " + std::to_string(day + 1) + " claimed");
}

// Grants and shows in one pass, so an item is paid only if there is a slot for it. Callers must
// keep their lists within the three slots made by BuildRewardPanel; the longest lists passed here
// have exactly three items.
void CalendarRewardPanel::Show(std::vector<data::BonusItems> rewards) {
    auto* granter = rewards::GameItemManager::GetInstance();
    size_t i = 0;
    for (; i < rewards.size() && i < listITemBonusUI.size(); ++i) {
        granter->ClaimBonusItem(rewards[i], false);
        if (RewardSlotUI* slot = listITemBonusUI[i].get()) {
            slot->gameObject()->SetActive(true);
            slot->SetItemBonus(rewards[i]);
        }
    }
    // Slots left over from the loop above are hidden. A single artifact, for instance, leaves
    // slots 2 and 3 off.
    for (; i < listITemBonusUI.size(); ++i)
        if (RewardSlotUI* slot = listITemBonusUI[i].get()) slot->gameObject()->SetActive(false);
    if (GameObject* panel = popupClaim.get()) {
        panel->SetActive(true);
        ClaimEffect(panel);
    }
}

// --- The 4-week calendar ----------------------------------------------------------------

int NewDailyGiftUI::DayOfWeek(int loginDay) {
    // Maps login days to 1 to 7 instead of 0 to 6: day 8 gives 1, day 13 gives 6, and day 14 has
    // remainder 0 and gives 7.
    const int d = loginDay % 7;
    return d == 0 ? 7 : d;
}

// The result repeats after 28 login days. Day 15 gives w = 21 / 7 = 3, so week 3; day 29 gives w =
// 5, which wraps to week 1.
int NewDailyGiftUI::WeekOf(int loginDay) {
    const int w = (loginDay + 6) / 7;  // ceiling of loginDay / 7
    // Adding 4 before the second remainder keeps the result in 1 to 4 even when w - 1 is negative.
    // Login day 0 gives w = 0 and lands on week 4.
    return ((w - 1) % 4 + 4) % 4 + 1;
}

// Each set is one weapon, one armor and one artifact, in that order. The index is clamped, so -1
// gives the first set and 5 the last. The chooser rows and the grant both read this table, so what
// is shown is what is paid.
std::vector<data::BonusItems> NewDailyGiftUI::RareSet(int index) {
    static const int kSets[3][3] = {{12, 209, 408}, {3, 203, 408}, {21, 217, 408}};
    const auto& set = kSets[std::clamp(index, 0, 2)];
    return {Item(Type::ItemWeapon, set[0]), Item(Type::ItemArmor, set[1]), Item(Type::ItemArtifact, set[2])};
}

// Week 1 gives armor, week 3 an artifact that is the same for each hero, and other weeks a weapon.
// Week 2 with hero 2 gives weapon 5.
data::BonusItems NewDailyGiftUI::EpicItem(int week, int mainHero) {
    // A hero id outside 1 to 3 counts as hero 1, which keeps the table index valid.
    const int hero = mainHero >= 1 && mainHero <= 3 ? mainHero : 1;
    static const int kArmor[3] = {211, 204, 218}, kWeapon[3] = {13, 5, 25};
    if (week == 1) return Item(Type::ItemArmor, kArmor[hero - 1]);
    if (week == 3) return Item(Type::ItemArtifact, 403);
    return Item(Type::ItemWeapon, kWeapon[hero - 1]);
}

// Used for both the day 7 picture and the day 7 grant. Its order must match the names listed in
// LoadPrizeWeek: week 1 is ally 8, week 4 is ally 6.
int NewDailyGiftUI::WeekAlly(int week) {
    static const int kAllies[4] = {8, 9, 7, 6};
    return kAllies[std::clamp(week, 1, 4) - 1];
}

// Upper bound passed to the random ally draw of day 3. It widens with progress: zone 3 gives 6,
// zone 5 gives 7, zone 8 gives 9.
int NewDailyGiftUI::AllyBound(int zone) { return zone <= 3 ? 6 : zone <= 7 ? 7 : 9; }

bool NewDailyGiftUI::Flag() const { return Prefs().GetInt(kFlagKey) == 1; }

// The active week and day are fixed here for the life of the component. Advance raises loginDay
// but leaves them alone, so the popup goes on showing the day just claimed. curWeek starts at the
// active week and then follows the paging buttons.
void NewDailyGiftUI::Awake() {
    data::PlayerDataModel* p = Profile();
    const int loginDay = p ? p->loginDay : 1;
    activeDayOnWeek = DayOfWeek(loginDay);
    activeWeek = curWeek = WeekOf(loginDay);
    engine::Log::Info("day: " + std::to_string(loginDay));
    engine::Log::Info("activeWeek: " + std::to_string(activeWeek));
    engine::Log::Info("activeDayOnWeek: " + std::to_string(activeDayOnWeek));
    LoadPrizeWeek();
}

// Redraws the whole page for curWeek, which may differ from activeWeek while the player browses.
// Days 4 and 6 set no text here because their prizes are the same in each week and come from the
// template.
void NewDailyGiftUI::LoadPrizeWeek() {
    if (auto* b = btnNextWeek.get()) b->interactable = curWeek < 4;
    if (auto* b = btnPrevWeek.get()) b->interactable = curWeek > 1;
    // Matches the test in ClaimDailyGift: on another week, or with no gift waiting, the button
    // closes the popup and says so.
    if (auto* t = lblClaim.get()) t->text = Tr(Flag() && curWeek == activeWeek ? "claim" : "close");
    if (auto* t = lblWeek.get()) t->text = Tr("week") + " " + std::to_string(curWeek);
    data::PlayerDataModel* p = Profile();
    for (int d = 1; d <= 7 && d <= static_cast<int>(listDailyBonusItem.size()); ++d) {
        DailyBonusItemUI* cell = listDailyBonusItem[static_cast<size_t>(d - 1)].get();
        if (!cell) continue;
        const bool collected = activeWeek >= curWeek && d < activeDayOnWeek;
        const bool claimable = curWeek == activeWeek && d == activeDayOnWeek && Flag();
        cell->SetNewDailyGift(claimable, collected, d);
        switch (d) {
            case 1:
                // The amount grows with the week, as it does in ClaimDailyGift. A remote value of
                // 1,000 would show and pay 3,000 in week 3.
                cell->SetItemPrize(shell::VqHelper::FormatNumber(
                    static_cast<double>(online::RemoteSettingSaveGame::GetInstance()->day1CoinsGift) * curWeek));
                break;
            case 2: cell->SetItemPrize(Tr("rare_set")); break;
            case 3: cell->SetItemPrize(Tr("random_allies")); break;
            case 5: {
                // The label has to follow the same split by week as EpicItem, which picks the
                // piece that is granted.
                cell->SetItemPrize(Tr(curWeek == 1 ? "epic_armor" : curWeek == 3 ? "epic_artifact" : "epic_weapon"));
                // The week's own epic piece for the player's hero.
                if (auto* img = imgRandomItem.get(); img && p)
                    img->sprite = store::ItemBonusPackUI::IconFor(EpicItem(curWeek, p->mainHero));
                break;
            }
            case 7: {
                // Listed in the week order of WeekAlly. Indexing by curWeek - 1 is valid because
                // WeekOf and the paging methods keep curWeek within 1 to 4.
                static const char* const kNames[4] = {"Green Dragon", "Seraph", "Giant Guardian", "Ent"};
                cell->SetItemPrize(kNames[curWeek - 1]);
                if (auto* t = lbl7DayWorth.get())
                    t->text = curWeek <= 2 ? "Get <b>FREE</b> worth <color=white>$19.99</color>"
                                           : "Get <b>FREE</b> worth <color=white>$9.99</color>";
                if (auto* img = day7Allies.get())
                    img->sprite = "Sprites/heroes/ally_" + std::to_string(WeekAlly(curWeek));
                break;
            }
            default: break;
        }
    }
}

void NewDailyGiftUI::NextWeek() {
    // Paging stops at week 4 and does not wrap to week 1, in step with the buttons that
    // LoadPrizeWeek disables at both ends.
    if (curWeek <= 3) ++curWeek;
    LoadPrizeWeek();
}

void NewDailyGiftUI::PrevWeek() {
    if (curWeek > 1) --curWeek;
    LoadPrizeWeek();
}

// Pays the active day's gift. Days paid in currency close the popup themselves, day 5 leaves the
// reward panel open, and day 2 only opens the chooser.
void NewDailyGiftUI::ClaimDailyGift() {
    data::PlayerDataModel* p = Profile();
    if (!p || !Flag() || curWeek != activeWeek) {
        ClosePopup();
        return;
    }
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::OpenBox);
    const int day = activeDayOnWeek;
    if (DailyBonusItemUI* cell = day <= static_cast<int>(listDailyBonusItem.size())
                                     ? listDailyBonusItem[static_cast<size_t>(day - 1)].get()
                                     : nullptr)
        ClaimEffect(cell->gameObject());
    switch (day) {
        case 1:
            CurrencyGrant(online::RemoteSettingSaveGame::GetInstance()->day1CoinsGift * activeWeek, 0);
            Advance();
            ClosePopup();
            return;
        // Nothing is paid or advanced yet. ClaimSetRare does both once a set is picked, so closing
        // the popup before that keeps the gift waiting.
        case 2: ShowListRareEquipment(); return;
        case 3:
            // The day advances only if the ally was really granted. A failed grant leaves loginDay
            // and the flag as they were, so the player can claim again; day 7 works the same way.
            if (AllyGrant(engine::Random::Shared().Range(3, AllyBound(p->zoneID)))) Advance();
            return;
        case 4:
            CurrencyGrant(250000, 0);
            Advance();
            ClosePopup();
            return;
        case 5:
            rewardPanel.Show({EpicItem(activeWeek, p->mainHero)});
            Advance();
            return;
        case 6:
            CurrencyGrant(0, 500);
            Advance();
            ClosePopup();
            return;
        case 7:
            if (AllyGrant(WeekAlly(activeWeek))) Advance();
            return;
        default: ClosePopup(); return;
    }
}

// Ends a claim and must run only after its gift was granted. The new loginDay is saved before the
// flag is cleared, and from then on ClaimDailyGift and ChooserClaimable refuse further claims.
void NewDailyGiftUI::Advance() {
    data::PlayerDataModel* p = Profile();
    if (!p) return;
    p->loginDay += 1;
    data::PlayerManager::GetInstance()->SavePlayerData();
    Prefs().SetInt(kFlagKey, 0);
    Prefs().Save();
    engine::Log::Info("Daily gift: week " + std::to_string(activeWeek) + " day " + std::to_string(activeDayOnWeek) +
                      " claimed");
    // The calendar shows the day claimed and no claim left.
    LoadPrizeWeek();
    // LoadPrizeWeek stamps only days before activeDayOnWeek, and that field still names the day
    // just claimed. Its stamp therefore has to be set by hand, after the redraw, which would
    // otherwise remove it.
    if (DailyBonusItemUI* cell = activeDayOnWeek <= static_cast<int>(listDailyBonusItem.size())
                                     ? listDailyBonusItem[static_cast<size_t>(activeDayOnWeek - 1)].get()
                                     : nullptr)
        cell->SetNewDailyGift(false, true, activeDayOnWeek);
}

void NewDailyGiftUI::CurrencyGrant(int coins, int gems) { CurrencyGrantOf(coins, gems); }

// Returns whether the ally was added; callers advance the day only on true. The definition is
// looked up first, so an unknown id fails before NewAlly is called. On success the calendar closes
// before the ally popup appears.
bool NewDailyGiftUI::AllyGrant(int charID) {
    auto* dm = data::GameDataManager::GetInstance();
    std::shared_ptr<data::CharacterModel> def = dm ? dm->GetAlliesHeroWithID(charID) : nullptr;
    if (!def || !rewards::GameItemManager::GetInstance()->NewAlly(charID)) {
        engine::Log::Error("Daily gift: no ally of id " + std::to_string(charID) + "; the day stays to claim");
        return false;
    }
    QuestsServices::Get().closeHubPopup();
    QuestsServices::Get().showPopupAlliesReward(*def);
    return true;
}

// True only on day 2 of the active week with a gift waiting. The chooser's look and its claim
// button share this test, so they cannot disagree.
bool NewDailyGiftUI::ChooserClaimable() const { return Flag() && curWeek == activeWeek && activeDayOnWeek == 2; }

// Without a claimable gift the chooser opens as a plain view: the button says close, and the note
// and the dimming overlays are hidden. With one, all rows start dimmed until the player picks a
// set.
void NewDailyGiftUI::ShowListRareEquipment() {
    const bool claimable = ChooserClaimable();
    if (auto* t = lblClaimItemRare.get()) t->text = Tr(claimable ? "claim" : "close");
    if (auto* t = lblNotesListItemRare.get()) {
        t->text = Tr("select_set");
        t->gameObject()->SetActive(claimable);
    }
    for (auto& overlay : listImgBg)
        if (GameObject* g = overlay.get()) g->SetActive(claimable);
    if (GameObject* chooser = popupListItemRare.get()) chooser->SetActive(true);
}

// Lifts the overlay from the picked row and dims the others: index 1 hides overlay 1 and shows 0
// and 2. Nothing is granted until ClaimSetRare.
void NewDailyGiftUI::SelectSetItemRare(int index) {
    curRareSet = index;
    for (size_t i = 0; i < listImgBg.size(); ++i)
        if (GameObject* g = listImgBg[i].get()) g->SetActive(static_cast<int>(i) != index);
}

void NewDailyGiftUI::ClaimSetRare() {
    if (!ChooserClaimable()) {
        if (GameObject* chooser = popupListItemRare.get()) chooser->SetActive(false);
        return;
    }
    // A negative index means no set is picked. The chooser stays open and the gift is kept.
    if (curRareSet < 0) return;
    if (GameObject* chooser = popupListItemRare.get()) chooser->SetActive(false);
    // Show grants the three pieces, then Advance records the day. The calendar stays open under
    // the reward panel until the player presses OK.
    rewardPanel.Show(RareSet(curRareSet));
    Advance();
}

void NewDailyGiftUI::ClosePopup() { QuestsServices::Get().closeHubPopup(); }

// --- The 7-day calendar -----------------------------------------------------------------

void Popup7DayBonusUI::OnEnable() { Load(); }

// Runs each time the popup is enabled, so markers, button text and reward panel start afresh from
// the profile and the flag.
void Popup7DayBonusUI::Load() {
    isCollect = false;
    data::PlayerDataModel* p = Profile();
    const int claimed = p ? p->gift7day : 0;
    const bool flag = Prefs().GetInt(kFlagKey) == 1;
    // Once the count reaches the number of cells there is no next day to mark, and the cells are
    // left as they are.
    if (claimed < static_cast<int>(listDailyBonus.size())) {
        for (size_t i = 0; i < listDailyBonus.size(); ++i)
            if (DailyBonusItemUI* cell = listDailyBonus[i].get())
                cell->SeBonusGift7Day(static_cast<int>(i) == claimed && flag, static_cast<int>(i), this);
    }
    if (auto* t = lblClaim.get()) t->text = flag ? "Claim" : "Close";
    if (GameObject* panel = rewardPanel.popupClaim.get()) panel->SetActive(false);
}

// Claims through the cell whose index equals gift7day. If no gift is waiting, all days are taken
// or the cell is gone, the press closes the popup instead.
void Popup7DayBonusUI::ClaimAction() {
    data::PlayerDataModel* p = Profile();
    if (p && Prefs().GetInt(kFlagKey) != 0) {
        isCollect = true;
        if (p->gift7day < static_cast<int>(listDailyBonus.size())) {
            if (DailyBonusItemUI* cell = listDailyBonus[static_cast<size_t>(p->gift7day)].get()) {
                cell->CollectGift7Day();
                // Currency days have closed the popup by now. On equipment days it is still open,
                // and the next press will close it because the flag has been cleared.
                if (auto* t = lblClaim.get()) t->text = "Close";
                return;
            }
        }
    }
    ClosePopup();
}

// Without a PopupController on the object, the popup is just switched off; enabling it again runs
// Load.
void Popup7DayBonusUI::ClosePopup() {
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        gameObject()->SetActive(false);
}

// Pays the gift for a day counted from 0 and changes neither gift7day nor the flag, which
// CollectGift7Day handles. Cases that use the reward panel do not close the popup, since the panel
// is part of it and its OK button does that.
void Popup7DayBonusUI::ClaimBonus7Day(int day) {
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::OpenBox);
    switch (day) {
        case 0:
            CurrencyGrantOf(5000, 0);
            ClosePopup();
            break;
        case 1:
            CurrencyGrantOf(0, 100);
            ClosePopup();
            break;
        case 2:
            rewardPanel.Show({Item(Type::ItemArmor, 209), Item(Type::ItemArmor, 202), Item(Type::ItemArmor, 217)});
            break;
        case 3:
            rewardPanel.Show({Item(Type::ItemWeapon, 11), Item(Type::ItemWeapon, 2), Item(Type::ItemWeapon, 20)});
            break;
        case 4: rewardPanel.Show({Item(Type::ItemArtifact, 402)}); break;
        case 5:
            CurrencyGrantOf(0, 300);
            ClosePopup();
            break;
        case 6: {
            // The hero is unlocked even if the definition cannot be found; in that case only the
            // reward popup is left out.
            rewards::GameItemManager::GetInstance()->UnlockMainHero(3);
            auto* dm = data::GameDataManager::GetInstance();
            if (auto hero = dm ? dm->GetMainHeroWithId(3) : nullptr) QuestsServices::Get().showPopupAlliesReward(*hero);
            ClosePopup();
            break;
        }
        default: ClosePopup(); break;
    }
}

}  // namespace quorvel::quests

// --- Templates ------------------------------------------------------------------------

namespace quorvel::quests {
namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

// A day: the card, the day label, the prize's picture and text, today's glow and the stamp.
DailyBonusItemUI* DayCell(GameObject* parent, float x, float y, float w, float h, const std::string& icon,
                          const std::string& prize) {
    // Builds the cell and hands its parts to DailyBonusItemUI. Glow and stamp start hidden, and
    // SetMarkers decides later which one shows.
    GameObject* cellObj = K::Place(parent, "Day", x, y, w, h);
    K::AddSliced(cellObj, "panel_dark", K::kPanelBorder, 0.45f)->raycastTarget = false;
    auto* cell = cellObj->AddComponent<DailyBonusItemUI>();
    GameObject* glow = K::Fill(cellObj, "Today", -8);
    Image* g = K::AddImage(glow, "quests/today_glow");
    g->type = Image::Type::Sliced;
    g->border = Border{40, 40, 40, 40};
    g->borderScale = 0.7f;
    g->raycastTarget = false;
    // SetMarkers fades this group to make the glow pulse. Without it the glow would appear but
    // stay still.
    glow->AddComponent<CanvasGroup>();
    glow->SetActive(false);
    cell->canCollectObj = Ref<GameObject>(glow);
    cell->lblDay = Ref<Text>(K::Label(cellObj, "", {0, 10, w, 46}, {.size = 30, .color = K::kGold, .outline = 3}));
    // The picture takes half of the shorter side and is centred: a 280 by 300 card gives a 140
    // square at x = 70.
    const float side = std::min(w, h) * 0.5f;
    Image* img = K::AddImage(K::Place(cellObj, "Icon", (w - side) / 2, 58, side, side), icon);
    img->preserveAspect = true;
    img->raycastTarget = false;
    cell->imgItem = Ref<Image>(img);
    Text* label = K::Label(cellObj, prize, {8, h - 70, w - 16, 60}, {.size = 28, .outline = 3});
    label->bestFit = true;
    label->minSize = 16;
    label->maxSize = 28;
    cell->lblNumbItem = Ref<Text>(label);
    GameObject* stamp = K::Place(cellObj, "Claimed", (w - 130) / 2, (h - 130) / 2, 130, 130);
    K::AddImage(stamp, "quests/stamp_claimed");
    stamp->GetComponent<Image>()->raycastTarget = false;
    stamp->SetActive(false);
    cell->hasCollectObj = Ref<GameObject>(stamp);
    return cell;
}

// The panel of the rewards just granted, over the calendar; OK closes the calendar.
template <class Calendar>
void BuildRewardPanel(GameObject* panel, Calendar* calendar, CalendarRewardPanel& out, float w, float h) {
    // Works for either calendar, since all it needs from the type is ClosePopup. The slots and the
    // overlay go into the given CalendarRewardPanel, which Show uses later.
    GameObject* overlay = K::Fill(panel, "Rewards");
    K::AddSliced(overlay, "panel_stone", K::kPanelBorder, 0.9f);
    K::Label(overlay, Tr("prize"), {0, 120, w, 90}, {.size = 60, .color = K::kGold, .outline = 5});
    K::AddImage(K::Place(overlay, "Glow", w / 2 - 300, 200, 600, 420), "glow", Color{255, 220, 140, 150})
        ->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        // Three slots of 180 with gaps of 30 span 600, centred on the panel. At width 1000 they
        // start at 200, 410 and 620. Their number also limits how many items Show can grant.
        RewardSlot slot = MakeRewardSlot(overlay, w / 2 - 300 + i * 210.0f, 330, 180);
        auto* ui = slot.slot->AddComponent<RewardSlotUI>();
        ui->parts = slot;
        out.listITemBonusUI.emplace_back(ui);
    }
    Ref<Calendar> ref(calendar);
    Button* ok = K::MakeButton(overlay, "green", "OK", {w / 2 - 160, h - 220, 320, 120}, 50);
    ok->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClosePopup();
    });
    out.popupClaim = Ref<GameObject>(overlay);
    overlay->SetActive(false);
}

void BuildFourWeeks(GameObject& root) {
    constexpr float W = 1000, H = 1420;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("daily_gift"), W, H, 200);
    K::AnimateFrame(f);
    auto* ui = root.AddComponent<NewDailyGiftUI>();
    // Button handlers hold this reference and test it when pressed, so a press after the component
    // is gone does nothing.
    Ref<NewDailyGiftUI> ref(ui);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->ClosePopup();
        });
    GameObject* p = f.panel;
    Button* prev = K::MakeButton(p, "blue", "<", {60, 96, 110, 100}, 60);
    Button* next = K::MakeButton(p, "blue", ">", {W - 170, 96, 110, 100}, 60);
    prev->disabledSprite = next->disabledSprite = "ui/button_grey";
    prev->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->PrevWeek();
    });
    next->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->NextWeek();
    });
    ui->btnPrevWeek = Ref<Button>(prev);
    ui->btnNextWeek = Ref<Button>(next);
    ui->lblWeek = Ref<Text>(K::Label(p, "", {200, 100, W - 400, 90}, {.size = 56, .outline = 5}));

    const std::string icons[6] = {"ui/icon_coin", "ui/slot_rare", "ui/home_tab_heroes", "ui/icon_coin", "",
                                  "ui/icon_gem"};
    // The fixed texts for days 4 and 6 must match the amounts paid in ClaimDailyGift, 250,000
    // coins and 500 gems. LoadPrizeWeek writes the other days.
    const std::string prizes[6] = {"", "", "", "250,000", "", "500"};
    // Three cards of 280 and two gaps of 20 take 880 of the 1000 width, which leaves a margin of
    // 60. Columns start at 60, 360 and 660, and rows at 230 and 550.
    const float cw = 280, ch = 300, gx = 20, left = (W - 3 * cw - 2 * gx) / 2;
    for (int d = 0; d < 6; ++d) {
        const float x = left + (d % 3) * (cw + gx), y = 230 + (d / 3) * (ch + gx);
        DailyBonusItemUI* cell = DayCell(p, x, y, cw, ch, icons[d], prizes[d]);
        // Day 5 changes with the week and the hero, so LoadPrizeWeek needs its picture.
        if (d == 4) ui->imgRandomItem = Ref<Image>(cell->imgItem.get());
        if (d == 1) {
            // The rare set: three pieces fanned out.
            const auto set = NewDailyGiftUI::RareSet(0);
            for (int k = 0; k < 3; ++k) {
                Image* piece = K::AddImage(K::Place(cell->gameObject(), "Piece", 40 + k * 66.0f, 70, 76, 76),
                                           store::ItemBonusPackUI::IconFor(set[static_cast<size_t>(k)]));
                piece->preserveAspect = true;
                piece->raycastTarget = false;
            }
            // The fanned pieces take the place of the cell's single icon.
            cell->imgItem->gameObject()->SetActive(false);
        }
        // Cells are added in day order because LoadPrizeWeek and Advance find day d at index d -
        // 1. Day 7 has to come last, after this loop.
        ui->listDailyBonusItem.emplace_back(cell);
    }
    // Day 7: the week's ally, large.
    const float y7 = 230 + 2 * (ch + gx);
    DailyBonusItemUI* big = DayCell(p, left, y7, W - 2 * left, 330, "", "");
    big->imgItem->gameObject()->SetActive(false);
    Image* ally = K::AddImage(K::Place(big->gameObject(), "Ally", 40, 40, 260, 260), "");
    ally->preserveAspect = true;
    ally->raycastTarget = false;
    ui->day7Allies = Ref<Image>(ally);
    // Replaces the label made by DayCell, so SetItemPrize writes the ally's name into this larger
    // one beside the picture.
    big->lblNumbItem = Ref<Text>(K::Label(big->gameObject(), "", {320, 70, 520, 80},
                                          {.size = 52, .align = TextAnchor::Left, .color = K::kGold, .outline = 5}));
    ui->lbl7DayWorth =
        Ref<Text>(K::Label(big->gameObject(), "", {320, 160, 540, 80},
                           {.size = 36, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3}));
    ui->listDailyBonusItem.emplace_back(big);

    Button* claim = K::MakeButton(p, "green", Tr("claim"), {W / 2 - 180, H - 180, 360, 124}, 50);
    ui->lblClaim = Ref<Text>(claim->gameObject()->GetComponentInChildren<Text>(true));
    claim->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClaimDailyGift();
    });

    // The rare-set chooser.
    GameObject* chooser = K::Fill(p, "RareSets");
    K::AddSliced(chooser, "panel_stone", K::kPanelBorder, 0.9f);
    K::Label(chooser, Tr("rare_set"), {0, 70, W, 90}, {.size = 56, .color = K::kGold, .outline = 5});
    ui->lblNotesListItemRare = Ref<Text>(K::Label(
        chooser, "", {60, 170, W - 120, 70}, {.size = 36, .color = K::kParchment, .display = false, .outline = 2}));
    for (int set = 0; set < 3; ++set) {
        GameObject* row = K::Place(chooser, "Set", 80, 260 + set * 290.0f, W - 160, 260);
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.45f);
        const auto items = NewDailyGiftUI::RareSet(set);
        for (size_t k = 0; k < items.size(); ++k) {
            RewardSlot slot = MakeRewardSlot(row, 60 + k * 250.0f, 40, 180);
            FillRewardSlot(slot, items[k]);
        }
        K::AddImage(row, "", Color::Clear());
        auto* pick = row->AddComponent<Button>();
        pick->pressedScale = 0.97f;
        pick->onClick.Connect([ref, set] {
            if (auto* c = ref.get()) c->SelectSetItemRare(set);
        });
        GameObject* dim = K::Fill(row, "Dim");
        // The overlay takes no touches, so a dimmed row can still be tapped to pick its set.
        K::AddImage(dim, "", Color{10, 6, 20, 150})->raycastTarget = false;
        // The position in this list is the set's index, which SelectSetItemRare compares with the
        // picked one.
        ui->listImgBg.emplace_back(dim);
    }
    Button* take = K::MakeButton(chooser, "green", Tr("claim"), {W / 2 - 180, H - 190, 360, 124}, 50);
    ui->lblClaimItemRare = Ref<Text>(take->gameObject()->GetComponentInChildren<Text>(true));
    take->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClaimSetRare();
    });
    ui->popupListItemRare = Ref<GameObject>(chooser);
    chooser->SetActive(false);
    BuildRewardPanel(p, ui, ui->rewardPanel, W, H);
}

void BuildSevenDays(GameObject& root) {
    constexpr float W = 980, H = 1000;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("seven_day_gift"), W, H, 300);
    K::AnimateFrame(f);
    auto* ui = root.AddComponent<Popup7DayBonusUI>();
    Ref<Popup7DayBonusUI> ref(ui);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->ClosePopup();
        });
    GameObject* p = f.panel;
    struct Day {
        std::string icon;
        std::string prize;
    };
    auto icon = [](Type type, int id) { return store::ItemBonusPackUI::IconFor(Item(type, id)); };
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    auto hero = dm ? dm->GetMainHeroWithId(3) : nullptr;
    // These texts stay as built, since Load only sets markers. They must agree with ClaimBonus7Day
    // case by case: 5,000 coins, 100 gems, three armors, three weapons, one artifact, 300 gems and
    // main hero 3.
    const Day days[7] = {{"ui/icon_coin", "5,000"},
                         {"ui/icon_gem", "100"},
                         {icon(Type::ItemArmor, 209), "x3"},
                         {icon(Type::ItemWeapon, 11), "x3"},
                         {icon(Type::ItemArtifact, 402), "x1"},
                         {"ui/icon_gem", "300"},
                         {"Sprites/heroes/main_3", hero ? hero->name : ""}};
    const float cw = 210, ch = 300, gx = 14;
    for (int d = 0; d < 7; ++d) {
        // Four days go in the first row and three in the second, each row centred by itself. The
        // left edge is (980 - 840 - 42) / 2 = 49 for the first and (980 - 630 - 28) / 2 = 161 for
        // the second.
        const int row = d < 4 ? 0 : 1;
        const int col = d < 4 ? d : d - 4;
        const int inRow = row == 0 ? 4 : 3;
        const float left = (W - inRow * cw - (inRow - 1) * gx) / 2;
        DailyBonusItemUI* cell =
            DayCell(p, left + col * (cw + gx), 120 + row * (ch + 24), cw, ch, days[d].icon, days[d].prize);
        // Added in day order, because gift7day is used directly as the index into this list.
        ui->listDailyBonus.emplace_back(cell);
    }
    Button* claim = K::MakeButton(p, "green", "Claim", {W / 2 - 180, H - 200, 360, 124}, 50);
    ui->lblClaim = Ref<Text>(claim->gameObject()->GetComponentInChildren<Text>(true));
    claim->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClaimAction();
    });
    BuildRewardPanel(p, ui, ui->rewardPanel, W, H);
}

}  // namespace

// Ties each calendar's template name to its builder, so this has to run before either popup is
// created from its template.
void RegisterCalendarTemplates() {
    engine::Templates::Register(NewDailyGiftUI::kTemplate, [](GameObject& root, bool&) { BuildFourWeeks(root); });
    engine::Templates::Register(Popup7DayBonusUI::kTemplate, [](GameObject& root, bool&) { BuildSevenDays(root); });
}

}  // namespace quorvel::quests
