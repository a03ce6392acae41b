/*
 * Shows rewards page by page, popping up one cell at a time and flying it to its slot.
 * ShowListReward stores the list, and ShowPage clears the old cells, lays out the slots and starts
 * Reveal with that page's share. The revealing_ flag spans the coroutine and blocks NextPage
 * meanwhile.
 */
#include "screens/PopupListReward.h"

#include <algorithm>

#include "engine/motion/Animator.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "store/ItemBonusPackUI.h"

namespace quorvel::screens {
using namespace engine;

int PopupListReward::pageCount() const {
    const size_t slots = itemPos.size();
    // Without slots the division below would be by zero, so a list that is not empty counts as one
    // page.
    if (slots == 0 || rewards_.empty()) return rewards_.empty() ? 0 : 1;
    // Rounds up: 7 rewards in 3 slots give (7 + 2) / 3 = 3 pages.
    return static_cast<int>((rewards_.size() + slots - 1) / slots);
}

void PopupListReward::ClearListReward() {
    // A stopped Reveal never reaches its own last line, so revealing_ is reset here, or NextPage
    // would stay blocked.
    StopAllCoroutines();
    revealing_ = false;
    for (auto& cell : listBonusItem)
        if (GameObject* g = cell.get()) Destroy(g);
    for (auto& slot : itemPos)
        if (GameObject* g = slot.get()) g->SetActive(false);
    listBonusItem.clear();
}

void PopupListReward::ShowListReward(const std::vector<quorvel::data::BonusItems>& listData) {
    rewards_ = listData;
    ShowPage(0);
}

void PopupListReward::NextPage() {
    if (revealing_ || pageCount() <= 1) return;
    // Wraps round: after the last of 3 pages, (2 + 1) % 3 leads back to page 0.
    ShowPage((page_ + 1) % pageCount());
}

void PopupListReward::ShowPage(int page) {
    ClearListReward();
    page_ = page;
    const size_t slots = itemPos.size();
    const size_t first = static_cast<size_t>(page) * slots;
    // The inner min keeps the unsigned subtraction from wrapping below zero. With 7 rewards, 3
    // slots and page 2, first is 6 and count is 1.
    const size_t count = slots == 0 ? 0 : std::min(slots, rewards_.size() - std::min(first, rewards_.size()));
    for (size_t i = 0; i < count; ++i)
        if (GameObject* g = itemPos[i].get()) g->SetActive(true);
    const int pages = pageCount();
    if (auto* b = btnNextPage.get()) b->gameObject()->SetActive(pages > 1);
    if (auto* t = lblPage.get()) {
        t->gameObject()->SetActive(pages > 1);
        t->text = std::to_string(page + 1) + "/" + std::to_string(pages);
    }
    std::vector<quorvel::data::BonusItems> items(rewards_.begin() + static_cast<std::ptrdiff_t>(first),
                                                 rewards_.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (gameObject()->activeInHierarchy()) StartCoroutine(Reveal(std::move(items)));
}

Routine PopupListReward::Reveal(std::vector<quorvel::data::BonusItems> items) {
    revealing_ = true;
    co_await WaitRealtime(kStartDelay);
    for (size_t index = 0; index < items.size() && index < itemPos.size(); ++index) {
        GameObject* parent = itemParent.get() ? itemParent.get() : gameObject();
        GameObject* cell = itemPrefab ? itemPrefab(parent) : nullptr;
        if (!cell) break;
        if (auto* ui = cell->GetComponent<store::ItemBonusPackUI>()) ui->SetItemBonus(items[index], 0);
        listBonusItem.push_back(Ref<GameObject>(cell));
        // The reveal: the cell pops up where it was made, then flies to its slot.
        cell->SetActive(true);
        cell->transform().localScale = {0.4f, 0.4f, 1};
        if (auto* anim = cell->GetComponent<Animator>()) anim->SetEnabled(true);
        Tweens::Scale(cell, 1.15f, kRevealDelay)->SetEase(Ease::OutBack)->SetUnscaled();
        // Only the pop-up is awaited, not the flight, so one cell is still flying while the next
        // appears: cells start at 0.5 s, 1.0 s, 1.5 s and so on.
        co_await WaitRealtime(kRevealDelay);
        if (auto* anim = cell->GetComponent<Animator>()) anim->SetEnabled(false);
        if (GameObject* slot = itemPos[index].get()) {
            Tweens::Move(cell, slot->transform().position(), kFlySeconds)->SetUnscaled();
        }
        Tweens::Scale(cell, 1.0f, kFlySeconds)->SetUnscaled();
    }
    revealing_ = false;
}

}  // namespace quorvel::screens
