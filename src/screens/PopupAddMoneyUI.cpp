/*
 * Shows a timed notice of received amounts. SetAddMoney prepares the rows at once, then passes the
 * same amounts to the Reveal coroutine, which writes the numbers after a delay and finally
 * deactivates the object. The handle in routine_ links one call to the next, so that only the
 * latest notice's timer runs.
 */
#include "screens/PopupAddMoneyUI.h"

#include "shell/PopupController.h"
#include "shell/VqHelper.h"

namespace quorvel::screens {
using namespace engine;

void PopupAddMoneyUI::SetAddMoney(int64_t c, int64_t g, int64_t s, int64_t r, const std::string& vipText) {
    const std::pair<Ref<GameObject>*, int64_t> rows[] = {{&coins, c}, {&gems, g}, {&stamina, s}, {&raidTicket, r}};
    for (auto& [row, amount] : rows)
        if (GameObject* o = row->get()) o->SetActive(amount > 0);
    // Emptied now because Reveal writes the new numbers only after kRevealDelay; the last notice's
    // amounts would show until then.
    for (auto* label : {&lblCoins, &lblGems, &lblStamina, &lblRaidTicket})
        if (auto* t = label->get()) t->text.clear();
    for (auto& v : lblVips)
        if (auto* t = v.get()) t->text = vipText;
    StopCoroutine(routine_);  // the previous notice's timer must not close this one
    routine_ = StartCoroutine(Reveal(c, g, s, r));
}

Routine PopupAddMoneyUI::Reveal(int64_t c, int64_t g, int64_t s, int64_t r) {
    co_await WaitRealtime(kRevealDelay);
    const std::pair<Ref<ui::Text>*, int64_t> rows[] = {
        {&lblCoins, c}, {&lblGems, g}, {&lblStamina, s}, {&lblRaidTicket, r}};
    for (auto& [label, amount] : rows)
        if (amount > 0)
            if (auto* t = label->get()) t->text = "+" + shell::VqHelper::FormatGameMoney(static_cast<double>(amount));
    co_await WaitRealtime(kShowSeconds);
    // Closed before its time (the back key): that close ends the notice.
    if (auto* pc = GetComponent<shell::PopupController>(); pc && pc->isClosing()) co_return;
    // The object is deactivated directly rather than through ClosePopup, so the closing is logged
    // by hand.
    shell::PopupController::LogClosed(gameObject()->name);
    gameObject()->SetActive(false);
}

}  // namespace quorvel::screens
