#pragma once
// A tab switcher: one button and one content object per tab; selecting a
// tab shows its entries in both lists and hides the others.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace quorvel::shell {

class ListItemTab : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listITemTabSelect;
    std::vector<engine::Ref<engine::GameObject>> listITemTabContent;
    int curTabSelect = 0;

    void OnSelectTab(int tab);
};

}  // namespace quorvel::shell
