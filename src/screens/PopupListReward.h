#pragma once
// Reveals a list of reward cells one by one into the popup's slots. A list
// longer than the slots is shown a page at a time (the next button turns
// the page); the caller grants every reward whatever is on show.
#include <functional>
#include <vector>

#include "data/BonusItems.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class PopupListReward : public engine::Component {
public:
    // Builds one reward cell (an ItemBonusPackUI) under `parent`.
    std::function<engine::GameObject*(engine::GameObject* parent)> itemPrefab;
    engine::Ref<engine::GameObject> itemParent;
    std::vector<engine::Ref<engine::GameObject>> itemPos;
    std::vector<engine::Ref<engine::GameObject>> listBonusItem;
    engine::Ref<engine::ui::Button> btnNextPage;
    engine::Ref<engine::ui::Text> lblPage;

    static constexpr float kStartDelay = 0.5f, kRevealDelay = 0.5f, kFlySeconds = 0.3f;

    void ShowListReward(const std::vector<quorvel::data::BonusItems>& listData);
    void ClearListReward();
    void NextPage();

    int page() const { return page_; }
    int pageCount() const;
    bool revealing() const { return revealing_; }

private:
    void ShowPage(int page);
    engine::Routine Reveal(std::vector<quorvel::data::BonusItems> items);
    std::vector<quorvel::data::BonusItems> rewards_;
    int page_ = 0;
    bool revealing_ = false;
};

}  // namespace quorvel::screens
