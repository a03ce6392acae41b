/*
 * Shows the selected tab's entries in both lists and hides the rest; reselecting the current tab,
 * initially 0, changes nothing.
 */
#include "shell/ListItemTab.h"

namespace quorvel::shell {

void ListItemTab::OnSelectTab(int tab) {
    if (tab == curTabSelect) return;
    curTabSelect = tab;
    for (auto* list : {&listITemTabSelect, &listITemTabContent}) {
        for (size_t i = 0; i < list->size(); ++i) {
            if (engine::GameObject* g = (*list)[i].get()) g->SetActive(static_cast<int>(i) == tab);
        }
    }
}

}  // namespace quorvel::shell
