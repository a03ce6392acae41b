#pragma once
// The held buffs of a zone run, shown in the battle's pause popup: one row
// per kind held (icon and count) and the total of every kind.
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace quorvel::battle {

class BuffItemUI;
class StatItemUI;

class ZoneBuffInfoUI : public engine::Component {
public:
    engine::GameObject* buffItemParent = nullptr;
    // Makes one row under the parent.
    std::function<BuffItemUI*(engine::GameObject* parent)> buffItemUIPrefab;
    std::vector<StatItemUI*> statItemList;
    std::vector<BuffItemUI*> buffItemUIList;

    void ShowBuff();
    void HideBuff();
};

}  // namespace quorvel::battle
