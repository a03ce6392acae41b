/*
 * Pays the player for reaching totals of stars, one milestone after another, through a hub widget
 * and a popup that share one component class. The profile's starBonus counts the milestones
 * already claimed and so also serves as the index of the next one. ReloadBonusUI compares the star
 * total with that milestone's threshold and caches the answer in canBonus, which ClaimStarBonus
 * relies on, so a reload has to come before a claim. A claim advances the index, pays, saves, and
 * after a delay reloads both its own view and the hub widget. The two builders at the end assemble
 * the objects and wire their buttons to ClaimBonus.
 */
#include "quests/BonusStarUI.h"
#include "shell/GameSession.h"

#include <algorithm>

#include "data/GameStageManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "quests/QuestsServices.h"
#include "shell/IPlayerPanel.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"

namespace quorvel::quests {

using engine::GameObject;
using engine::Ref;
using Type = data::BonusItems::BonusItemType;

namespace {

// Null when the session has no PlayerManager or the manager holds no profile, so callers test it
// before use.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

// Changes ASCII letters only; the bytes of accented or non-Latin UTF-8 text pass through
// unaltered.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

void RewardSlotUI::SetBonusCoins(int coins) {
    data::BonusItems item;
    item.bonusItemTypes = Type::Coins;
    item.numbItems = coins;
    SetItemBonus(item);
}

void RewardSlotUI::SetBonusGems(int gems) {
    data::BonusItems item;
    item.bonusItemTypes = Type::Gem;
    item.numbItems = gems;
    SetItemBonus(item);
}

// The first entry is set apart because 10 * 0 would make a milestone that needs no stars. The
// sequence runs 5, 10, 20, 30 and so on.
std::array<int, BonusStarUI::kMilestones> BonusStarUI::Thresholds() {
    std::array<int, kMilestones> t{};
    t[0] = 5;
    for (int k = 1; k < kMilestones; ++k) t[static_cast<size_t>(k)] = 10 * k;
    return t;
}

void BonusStarUI::Awake() {
    // Only the widget registers itself, so a claim made in the popup can find it and refresh it.
    if (!IsPopup()) homeWidget_ = Ref<BonusStarUI>(this);
    ReloadBonusUI();
}

void BonusStarUI::OnDestroy() {
    // The check keeps a widget that is being destroyed from clearing the reference of another one
    // that has registered since.
    if (homeWidget_.get() == this) homeWidget_.reset();
}

void BonusStarUI::OnEnable() {
    if (auto* t = langPrize.get()) t->text = Upper(Tr("prize"));
    if (auto* t = langClaim.get()) t->text = Tr("claim");
    ReloadBonusUI();
}

// Runs for both views, which fill different fields: the popup has no hand, the widget no content
// panel or prize slots. That is why each reference is tested before it is used.
void BonusStarUI::ReloadBonusUI() {
    data::PlayerDataModel* p = Profile();
    if (!p) return;
    const int claimed = std::max(0, p->starBonus);
    // Past the last milestone there is no threshold to read, so the whole object is hidden before
    // numbStar is indexed.
    if (claimed >= static_cast<int>(numbStar.size())) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Preferences::Shared().GetInt("IsIpad") == 1)
        if (GameObject* c = contentUI.get()) c->transform().localScale = {0.7f, 0.7f, 1};
    const int total = data::GameStageManager::GetInstance()->GetTotalStar();
    const int threshold = numbStar[static_cast<size_t>(claimed)];
    if (GameObject* hand = btnHand.get()) {
        // The hint hand appears only before the first claim and at exactly 5 stars; at 6 it is
        // gone even if nothing was claimed.
        const bool show = claimed == 0 && total == 5;
        hand->SetActive(show);
        // Reloads repeat, so the old endless pulse is stopped and the scale reset first. Otherwise
        // pulses would pile up, or the hand would stay at a size reached midway.
        engine::Tweens::Kill(hand);
        hand->transform().localScale = {1, 1, 1};
        if (show) engine::Tweens::Scale(hand, 1.15f, 0.3f)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (auto* t = lblNumbStar.get()) t->text = std::to_string(total) + "/" + std::to_string(threshold);
    // Stars are compared, not spent: with a threshold of 20 and 23 stars the label reads 23/20 and
    // the claim is open.
    canBonus = total >= threshold;
    if (auto* img = imgLooBox.get(); img && !sprLootBox.empty()) {
        // The last sprite serves all later milestones: with seven sprites, 6 and 9 claimed both
        // give index 6.
        img->sprite = sprLootBox[static_cast<size_t>(std::min<int>(claimed, static_cast<int>(sprLootBox.size()) - 1))];
        img->color = canBonus ? engine::Color::White() : engine::Color{128, 128, 128, 255};
    }
    if (IsPopup()) {
        LoadListPrize();
        if (auto* b = btnClaim.get()) b->interactable = canBonus;
    }
}

// Shows what the next milestone pays, using the same two functions as the claim, so the amounts
// shown match those granted. The third slot stays hidden, as a milestone pays only coins and gems.
void BonusStarUI::LoadListPrize() {
    data::PlayerDataModel* p = Profile();
    const int n = p ? p->starBonus : 0;
    if (auto* c = itemBonusCoins.get()) c->SetBonusCoins(MilestoneCoins(n));
    if (auto* g = itemBonusGem.get()) g->SetBonusGems(MilestoneGems(n));
    if (auto* other = itemBonus.get()) other->gameObject()->SetActive(false);
}

void BonusStarUI::ClaimBonus() {
    data::PlayerDataModel* p = Profile();
    // The widget claims the first milestone at once; short of its stars, and
    // for every later milestone, it opens the popup, which shows what the
    // milestone pays and how many stars it needs.
    if (!IsPopup() && p && (p->starBonus != 0 || !canBonus)) {
        QuestsServices::Get().showPopupStarBonus();
        return;
    }
    ClaimStarBonus();
}

void BonusStarUI::ClaimStarBonus() {
    // canBonus is also cleared after paying, so a second tap before the delayed reload pays
    // nothing.
    if (!canBonus) return;
    data::PlayerDataModel* p = Profile();
    if (!p) return;
    // The old index is kept because the payout belongs to the milestone being claimed, while the
    // profile already points to the next. The log adds 1 to count from one.
    const int n = p->starBonus;
    p->starBonus = n + 1;
    const int coins = MilestoneCoins(n), gems = MilestoneGems(n);
    p->IncreaseMoney(coins, data::CurrencyDestination::Lootbox);
    p->IncreaseDiamond(gems, data::CurrencyDestination::IAP);
    if (shell::IPlayerPanel* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    // Saved once, after the index and both currencies have changed, so the stored profile holds
    // the claim and its payout together.
    data::PlayerManager::GetInstance()->SavePlayerData();
    QuestsServices::Get().showPopupAddMoney(coins, gems, 0, 0, "");
    engine::Log::Info("Star milestone " + std::to_string(n + 1) + ": " + std::to_string(coins) + " coins, " +
                      std::to_string(gems) + " gems");
    canBonus = false;
    if (auto* b = btnClaim.get(); b && IsPopup()) b->interactable = false;
    ClaimEffect(imgLooBox ? imgLooBox->gameObject() : gameObject());
    // The view may be destroyed during the delay, so the callback holds a Ref and does nothing if
    // it has become empty.
    Ref<BonusStarUI> self(this);
    engine::Tweens::DelayedCall(kReloadDelay, [self] {
        if (auto* s = self.get()) s->ReloadStar();
    });
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::OpenBox);
}

void BonusStarUI::ReloadStar() {
    ReloadBonusUI();
    // The widget skips itself here, having just reloaded in the line above.
    if (BonusStarUI* home = HomeWidget(); home && home != this) home->ReloadBonusUI();
}

void BonusStarUI::ClosePopup() { QuestsServices::Get().closeHubPopup(); }

// --- Templates ------------------------------------------------------------------------

namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

// Indexed by milestones claimed: wood for 0, silver for 1 and 2, gold for 3 to 5, diamond from 6
// on.
std::vector<std::string> Boxes() {
    return {"quests/chest_wood", "map/chest_silver", "map/chest_silver", "map/chest_gold",
            "map/chest_gold",    "map/chest_gold",   "map/chest_diamond"};
}

RewardSlotUI* SlotUI(GameObject* parent, float x, float y, float size) {
    RewardSlot slot = MakeRewardSlot(parent, x, y, size);
    auto* ui = slot.slot->AddComponent<RewardSlotUI>();
    ui->parts = slot;
    return ui;
}

void BuildPopup(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("home_star_bonus"), 860, 1000);
    K::AnimateFrame(f);
    auto* ui = root.AddComponent<BonusStarUI>();
    Ref<BonusStarUI> ref(ui);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* s = ref.get()) s->ClosePopup();
        });
    GameObject* content = K::Place(f.panel, "Content", 0, 0, 860, 1000);
    ui->contentUI = Ref<GameObject>(content);
    K::AddImage(K::Place(content, "Glow", 230, 110, 400, 400), "glow", Color{255, 220, 140, 170})->raycastTarget =
        false;
    Image* box = K::AddImage(K::Place(content, "Box", 290, 150, 280, 260), "");
    box->preserveAspect = true;
    box->raycastTarget = false;
    ui->imgLooBox = Ref<Image>(box);
    ui->sprLootBox = Boxes();
    K::AddImage(K::Place(content, "Star", 250, 430, 90, 90), "icon_star")->preserveAspect = true;
    ui->lblNumbStar =
        Ref<Text>(K::Label(content, "", {350, 430, 300, 90}, {.size = 64, .align = TextAnchor::Left, .outline = 5}));
    ui->langPrize =
        Ref<Text>(K::Label(content, "", {130, 540, 600, 60}, {.size = 40, .color = K::kGold, .outline = 4}));
    ui->itemBonusCoins = Ref<RewardSlotUI>(SlotUI(content, 230, 610, 170));
    ui->itemBonusGem = Ref<RewardSlotUI>(SlotUI(content, 460, 610, 170));
    ui->itemBonus = Ref<RewardSlotUI>(SlotUI(content, 690, 610, 170));
    Button* claim = K::MakeButton(content, "green", Tr("claim"), {260, 840, 340, 120}, 48);
    // Shown while ReloadBonusUI or a claim has set the button non-interactable.
    claim->disabledSprite = "ui/button_grey";
    ui->btnClaim = Ref<Button>(claim);
    ui->langClaim = Ref<Text>(claim->gameObject()->GetComponentInChildren<Text>(true));
    claim->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->ClaimBonus();
    });
}

// The widget fills the place the hub gives it (150 x 172).
void BuildWidget(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* ui = root.AddComponent<BonusStarUI>();
    Ref<BonusStarUI> ref(ui);
    GameObject* disc = K::Place(&root, "Disc", 0, 0, 150, 150);
    K::AddImage(disc, "glow", Color{40, 24, 60, 150});
    Image* box = K::AddImage(K::Place(&root, "Box", 16, 14, 118, 108), "");
    box->preserveAspect = true;
    ui->imgLooBox = Ref<Image>(box);
    ui->sprLootBox = Boxes();
    GameObject* pill = K::Place(&root, "Stars", -6, 112, 162, 58);
    K::AddSliced(pill, "panel_dark", K::kPanelBorder, 0.35f);
    K::AddImage(K::Place(pill, "Star", 6, 6, 46, 46), "icon_star")->preserveAspect = true;
    Text* count = K::Label(pill, "", {52, 2, 106, 54}, {.size = 32, .outline = 3});
    // A long count such as 1234/120 shrinks to fit the pill, down to size 18.
    count->bestFit = true;
    count->minSize = 18;
    count->maxSize = 32;
    ui->lblNumbStar = Ref<Text>(count);
    GameObject* hand = K::Place(&root, "Hand", 92, 64, 80, 80);
    K::AddImage(hand, "fx_arrow", K::kGold)->raycastTarget = false;
    hand->transform().localRotation = 135;
    ui->btnHand = Ref<GameObject>(hand);
    K::AddImage(&root, "", Color::Clear());
    auto* button = root.AddComponent<Button>();
    button->pressedScale = 0.92f;
    ui->btnClaim = Ref<Button>(button);
    button->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->ClaimBonus();
    });
}

}  // namespace

// Has to run before either template is first instantiated by name.
void RegisterStarBonusTemplates() {
    engine::Templates::Register(BonusStarUI::kPopupTemplate, [](GameObject& root, bool&) { BuildPopup(root); });
    engine::Templates::Register(BonusStarUI::kWidgetTemplate, [](GameObject& root, bool&) { BuildWidget(root); });
}

}  // namespace quorvel::quests
