/*
 * Opens loot boxes: it rolls the rewards, grants them, then plays the chest and turns up a card
 * for each. Paid, free, tutorial and prize openings differ in price and in what is saved, but they
 * roll through RollAndGrant, keep the result in rewards_ and end in StartReveal; ShowRewards joins
 * there with rewards its caller supplies. The animation only displays what was settled before it.
 * ResetFor clears the previous box, and revealing_ blocks the paid and free openings and the
 * reward close until Reveal ends.
 */
#include "store/PopupLootBoxInfo.h"

#include <cmath>

#include "data/CurrencyDestination.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "rewards/GameItemManager.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"
#include "store/ItemBonusPackUI.h"
#include "store/LootBoxItemUI.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"
#include "store/StoreTime.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using Item = std::shared_ptr<data::TreasureItemModel>;

namespace {

void Show(const Ref<GameObject>& g, bool on) { shell::ApplicationHelper::SetActive(g.get(), on); }

// The opening's layer, and what it covers off while it shows.
void ShowOpening(PopupLootBoxInfo& popup, bool on) {
    Show(popup.openLootBoxObj, on);
    Show(popup.coveredPanel, !on);
    if (Image* dim = popup.coveredDim.get()) dim->SetEnabled(!on);
}

bool AllPricesZero(const data::TreaSureModel& box) {
    return box.x1Coin <= 0 && box.x1Gem <= 0 && box.x10Coin <= 0 && box.x10Gem <= 0;
}

}  // namespace

// ---- a reward cell ------------------------------------------------------------------

void ItemBonusUI::SetLootBoxData(const Item& item, int /*rare*/) {
    if (!item || !item->items) return;
    // Compares pointers, not contents: the same entry shown again skips the sprites and colours,
    // while the name and number below are always rewritten, so a changed numb still appears.
    if (item != _itemBonus) {
        _itemBonus = item;
        if (Image* icon = imgItem.get()) {
            icon->sprite = ItemBonusPackUI::IconFor(*item->items);
            icon->preserveAspect = true;
        }
        const int rarity = kit::Rarity(*item->items);
        if (Image* border = imgBoder.get()) border->sprite = "ui/" + kit::RarityFrame(rarity);
        if (Image* center = imgCenter.get()) center->color = kit::RarityColor(rarity);
    }
    if (Text* t = lblName.get()) t->text = item->items->itemName;
    if (Text* t = lblNumb.get()) t->text = "X" + std::to_string(item->numb);
}

void ItemBonusUI::SelectItemInfo() {
    if (!_itemBonus || !_itemBonus->items || _itemBonus->items->itemID <= 0) return;
    if (auto& show = StoreServices::Get().showPopupItemDetail) show(*_itemBonus->items);
}

// ---- the popup ----------------------------------------------------------------------

void PopupLootBoxInfo::OnEnable() {
    if (Text* t = langClaim.get()) t->text = kit::Tr("claim");
}

void PopupLootBoxInfo::ResetFor(const std::shared_ptr<data::TreaSureModel>& lootBox) {
    // The old reveal has to stop first, or it would go on turning up cards from rewards_ and
    // changing the flags under the new box.
    StopCoroutine(reveal_);
    revealing_ = false;
    CountItem = 0;
    isOpenFreelootbox = false;
    ShowOpening(*this, false);
    if (Button* b = btnClose.get()) b->gameObject()->SetActive(false);
    for (auto& cell : listItemRevice)
        if (cell) cell->gameObject()->SetActive(false);
    for (auto& cell : listItemBonus)
        if (cell) cell->gameObject()->SetActive(false);
    curLootBox = lootBox;
    if (lootBox) {
        if (LootBoxItemUI* cell = lootBoxItemUI.get()) cell->SetLootBoxData(lootBox);
        if (Image* img = imgLootBoxOpen.get()) img->sprite = kit::ChestSprite(*lootBox, false);
    }
}

void PopupLootBoxInfo::SetLootBoxData(const std::shared_ptr<data::TreaSureModel>& lootBox, int numbOpen,
                                      bool isTutorial) {
    ResetFor(lootBox);
    lootBoxTutorial = isTutorial;
    // A prize box (every price 0) has no paid opening: its buttons hide and
    // an opening of it is a granted one.
    const bool prize = lootBox && AllPricesZero(*lootBox);
    Show(btnOpen[0], !prize);
    Show(btnOpen[1], !prize);
    Show(btnOpen[2], false);
    if (lootBox && numbOpen == 0) {
        // The box's best prizes, so the player sees what it may hold.
        std::vector<Item> best;
        // The lists are read from the hardest down and filling stops at kListSize, so medium items
        // get only the places the two harder lists leave. Each entry is copied into a shared item
        // of its own.
        for (const auto* list : {&lootBox->listItemsSuperHard, &lootBox->listItemsHard, &lootBox->listItemsMedium})
            for (const auto& entry : *list)
                if (best.size() < static_cast<size_t>(kListSize))
                    best.push_back(std::make_shared<data::TreasureItemModel>(entry));
        ShowListITem(best);
    }
    if (numbOpen > 0 && lootBox) {
        // A prize goes to the overload that takes the box, which rolls without a currency check or
        // a charge; the other overload goes through the price.
        if (prize && !isTutorial)
            OpenLootBox(lootBox, numbOpen);
        else
            OpenLootBox(numbOpen);
    }
}

void PopupLootBoxInfo::OpenLootBox(const std::shared_ptr<data::TreaSureModel>& lootBox, int numbOpen) {
    if (Text* t = langClaim.get()) t->text = kit::Tr("claim");
    ResetFor(lootBox);
    lootBoxTutorial = false;
    Show(btnOpen[0], false);
    Show(btnOpen[1], false);
    Show(btnOpen[2], false);
    numbLootBoxOpen = numbOpen;
    if (!lootBox) return;
    rewards_ = RollAndGrant(*lootBox, numbOpen, false);
    StartReveal(0);
}

void PopupLootBoxInfo::ShowRewards(const std::shared_ptr<data::TreaSureModel>& lootBox,
                                   const std::vector<Item>& rewards) {
    ResetFor(lootBox);
    lootBoxTutorial = false;
    for (auto& b : btnOpen) Show(b, false);
    // The count comes from the list handed in. Nothing is rolled, granted or saved here, so
    // granting these rewards is left to the caller.
    numbLootBoxOpen = static_cast<int>(rewards.size());
    rewards_ = rewards;
    StartReveal(0);
}

void PopupLootBoxInfo::SetLootBoxFreeData(const std::shared_ptr<data::TreaSureModel>& lootBox,
                                          LootBoxItemUI* lootBoxFree) {
    _lootBoxFree = Ref<LootBoxItemUI>(lootBoxFree);
    const bool coins = lootBoxFree && lootBoxFree->curLootboxType == LootBoxItemUI::LootBoxType::Coins;
    if (Text* t = lblFreeInfo.get())
        t->text = coins ? "Have 5 free coins lootbox everyday" : "Have 1 free gem lootbox everyday";
    // Also drops revealing_, without which OpenFreeLootBox below would return at once if an
    // earlier reveal were still running.
    ResetFor(lootBox);
    Show(btnOpen[0], false);
    Show(btnOpen[1], false);
    Show(btnOpen[2], true);
    OpenFreeLootBox();
}

void PopupLootBoxInfo::OpenFreeLootBox() {
    if (!curLootBox || revealing_) return;
    LootBoxItemUI* cell = _lootBoxFree.get();
    data::PlayerDataModel* p = kit::Profile();
    if (!p) return;
    const bool coins = cell && cell->curLootboxType == LootBoxItemUI::LootBoxType::Coins;
    // The free box is used up as its opening starts, and saved with its rewards.
    int& left = coins ? p->coinLootBox : p->gemLootBox;
    // Here left refers to the counter in the profile itself, so the decrement below is what
    // SaveProfile stores: 5 coin boxes become 4. With no cell, the gem counter is the one used.
    if (left <= 0) return;
    left -= 1;
    (coins ? p->timeCoinLootBoxOpen : p->timeGemLootBoxOpen) = StoreTime::NowText();
    isOpenFreelootbox = true;
    numbLootBoxOpen = 1;
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>())
        store->SaveCurrentChestQuest(static_cast<int>(curLootBox->treasureType), 1);
    rewards_ = RollAndGrant(*curLootBox, 1, false);
    // Saving after the grant covers the lower counter, the opening time and the rewards in one go.
    // The cell is reloaded after the counter has changed, so it can show the new state.
    kit::SaveProfile();
    if (cell) cell->ReloadData();
    StartReveal(0);
}

void PopupLootBoxInfo::OpenLootBox(int numb) {
    if (!curLootBox) return;
    numbLootBoxOpen = numb;
    // Any count other than 1 takes the x10 price. A gem price above 0 wins over coins: x1Gem 50
    // with x1Coin 1000 asks for 50 gems only.
    const int gems = numb == 1 ? curLootBox->x1Gem : curLootBox->x10Gem;
    const int coins = numb == 1 ? curLootBox->x1Coin : curLootBox->x10Coin;
    if (gems > 0 ? !kit::HasGems(gems) : !kit::HasCoins(coins)) return;
    const std::string key = "open_lootBox_" + std::to_string(curLootBox->id);
    kit::Prefs().SetInt(key, kit::Prefs().GetInt(key) + numb);
    kit::Prefs().Save();
    OpenLootBoxAction();
}

void PopupLootBoxInfo::OpenLootBoxAction() {
    kit::CloseConfirm();
    // The reveal check stands before the spending, so a second press during the animation is not
    // charged.
    if (!curLootBox || revealing_) return;
    data::PlayerDataModel* p = kit::Profile();
    if (!p) return;
    const bool one = numbLootBoxOpen == 1;
    // Prices are worked out again from numbLootBoxOpen, so it must be set before this runs, and
    // the choice of gems over coins has to match the check in OpenLootBox.
    const int gems = one ? curLootBox->x1Gem : curLootBox->x10Gem;
    const int coins = one ? curLootBox->x1Coin : curLootBox->x10Coin;
    if (gems > 0)
        data::PlayerManager::GetInstance()->SpendDiamond(*p, gems, data::CurrencyDestination::Lootbox);
    else
        data::PlayerManager::GetInstance()->SpendMoney(*p, coins, data::CurrencyDestination::Lootbox);
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>())
        store->SaveCurrentChestQuest(static_cast<int>(curLootBox->treasureType), numbLootBoxOpen);
    // Rolling follows the payment and precedes the save, so one write of the profile covers both
    // the spending and the grant.
    rewards_ = RollAndGrant(*curLootBox, numbLootBoxOpen, lootBoxTutorial);
    kit::SaveProfile();
    kit::RefreshCurrency();
    StartReveal(0);
}

void PopupLootBoxInfo::OpenLootboxTutorial() {
    // The flag doubles as a guard: once set, another call does nothing until something such as
    // ClosePopupReward clears it. No price is taken on this path.
    if (lootBoxTutorial || !curLootBox) return;
    numbLootBoxOpen = 1;
    lootBoxTutorial = true;
    rewards_ = RollAndGrant(*curLootBox, 1, true);
    kit::SaveProfile();
    StartReveal(0);
}

std::vector<Item> PopupLootBoxInfo::RollAndGrant(data::TreaSureModel& box, int count, bool tutorial) {
    std::vector<Item> out;
    auto* granter = rewards::GameItemManager::GetInstance();
    for (int i = 0; i < count; ++i) {
        // Only the first roll of a tutorial opening comes from GetItemLootBoxTutorial; the rest
        // come from the box. A null roll is skipped, so 10 rolls with one null return 9 rewards,
        // and the reveal has 9 cards to show.
        Item entry = tutorial && i == 0 ? data::TreaSureModel::GetItemLootBoxTutorial() : box.GetItemLootBox();
        if (!entry) continue;
        if (granter) granter->ClaimTreasureItem(*entry);
        out.push_back(entry);
    }
    return out;
}

void PopupLootBoxInfo::ShowListITem(const std::vector<Item>& listItems) {
    for (const Item& entry : listItems) {
        // Writing goes on from CountItem, so a second call without a ResetFor between adds its
        // items after the first list.
        const size_t i = static_cast<size_t>(CountItem);
        if (i >= listItemBonus.size() || !listItemBonus[i]) {
            ItemBonusUI* cell = makeListCell && listParent ? makeListCell(listParent.get(), CountItem) : nullptr;
            if (!cell) break;
            if (i >= listItemBonus.size())
                listItemBonus.emplace_back(cell);
            else
                listItemBonus[i] = Ref<ItemBonusUI>(cell);
        }
        listItemBonus[i]->gameObject()->SetActive(true);
        listItemBonus[i]->SetLootBoxData(entry, 0);
        ++CountItem;
    }
}

ItemBonusUI* PopupLootBoxInfo::RevealCell(size_t index) {
    // Cells are added in order up to the index: asking for 2 in an empty list makes 0, 1 and 2. A
    // missing maker or parent gives null, and Reveal then skips the card but still waits its turn.
    while (listItemRevice.size() <= index) {
        ItemBonusUI* cell = makeRevealCell && listItemLootBoxRevice
                                ? makeRevealCell(listItemLootBoxRevice.get(), static_cast<int>(listItemRevice.size()))
                                : nullptr;
        if (!cell) return nullptr;
        listItemRevice.emplace_back(cell);
    }
    return listItemRevice[index].get();
}

void PopupLootBoxInfo::StartReveal(float delay) {
    StopCoroutine(reveal_);
    // Set here rather than after the delay in Reveal, so the guarded openings are blocked from the
    // moment of this call.
    revealing_ = true;
    reveal_ = StartCoroutine(Reveal(delay));
}

Routine PopupLootBoxInfo::Shake() {
    // The chest trembles harder and harder, then jumps as it bursts.
    Image* img = imgLootBoxOpen.get();
    GameObject* chest = img ? img->gameObject() : nullptr;
    if (!chest) co_return;
    // The 0.35 left over is the 0.15 second jump plus the 0.2 second settling, so the chest is
    // back at size 1 about when Reveal, which waits the whole kOpenAnim, swaps in the open sprite.
    const float shakeFor = kOpenAnim - 0.35f;
    for (float t = 0; t < shakeFor; t += Time::deltaTime()) {
        // The swing grows from 2 towards 12, while the scale creeps up by 0.04 with a wobble of
        // 0.02 around it, so it stays below 1.06.
        const float strength = 2 + 10 * t / shakeFor;
        chest->transform().localRotation = std::sin(t * 46) * strength;
        const float s = 1 + 0.04f * t / shakeFor + 0.02f * std::sin(t * 31);
        chest->transform().localScale = {s, s, 1};
        co_await NextFrame();
    }
    chest->transform().localRotation = 0;
    Tweens::Scale(chest, 1.25f, 0.15f);
    if (GameObject* b = burst.get()) {
        b->SetActive(true);
        b->transform().localScale = {0.2f, 0.2f, 1};
        Tweens::Scale(b, 2.2f, 0.35f);
        if (auto* group = b->GetComponent<CanvasGroup>()) {
            group->alpha = 1;
            Tweens::Fade(group, 0, 0.6f);
        }
    }
    co_await WaitSeconds(0.15f);
    Tweens::Scale(chest, 1.0f, 0.2f);
}

Routine PopupLootBoxInfo::Reveal(float delay) {
    co_await WaitSeconds(delay);
    if (Button* b = btnClose.get()) b->gameObject()->SetActive(false);
    for (auto& cell : listItemRevice)
        if (cell) cell->gameObject()->SetActive(false);
    co_await WaitSeconds(kStartDelay);
    ShowOpening(*this, true);
    // Puts back the closed chest at full size, since an earlier opening in the same popup leaves
    // the open sprite behind.
    if (Image* img = imgLootBoxOpen.get(); img && curLootBox) {
        img->sprite = kit::ChestSprite(*curLootBox, false);
        img->gameObject()->transform().localScale = {1, 1, 1};
    }
    StartCoroutine(Shake());
    co_await WaitSeconds(kOpenAnim);
    if (Image* img = imgLootBoxOpen.get(); img && curLootBox) img->sprite = kit::ChestSprite(*curLootBox, true);
    for (size_t i = 0; i < rewards_.size(); ++i) RevealCell(i);  // every card exists before they are placed
    // The arrangement gets the number of rewards, not of cells: after a ten-fold opening, a single
    // one still has 10 cells, 9 of them hidden.
    if (arrangeReveal) arrangeReveal(static_cast<int>(rewards_.size()));
    for (size_t i = 0; i < rewards_.size(); ++i) {
        if (ItemBonusUI* cell = RevealCell(i)) {
            cell->gameObject()->SetActive(true);
            cell->SetLootBoxData(rewards_[i], 0);
            // The card turns over.
            cell->gameObject()->transform().localScale = {0, 1, 1};
            Tweens::ScaleX(cell->gameObject(), 1, 0.2f);
        }
        kit::Sound(shell::SoundManager::OpenBox);
        co_await WaitSeconds(kCardDelay);
    }
    if (auto& reload = StoreServices::Get().reloadRecipeList) reload();
    co_await WaitSeconds(kCloseDelay);
    if (Button* b = btnClose.get()) b->gameObject()->SetActive(true);
    // Falls last, after the close button is back, so ClosePopupReward works only once the cards
    // have had their turn.
    revealing_ = false;
}

void PopupLootBoxInfo::ClosePopupReward() {
    if (revealing_) return;
    isOpenFreelootbox = false;
    if (LootBoxItemUI* cell = _lootBoxFree.get()) cell->ReloadData();
    const bool tutorial = lootBoxTutorial;
    lootBoxTutorial = false;
    if (tutorial)
        if (auto& show = StoreServices::Get().showHomeTutorialCastle) show();
    ShowOpening(*this, false);
    // Only this object is searched for a PopupController; without one the popup is simply switched
    // off.
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        gameObject()->SetActive(false);
}

}  // namespace quorvel::store
