#pragma once
// The heroes tab's items guide, in the parts the progress stands at.
// Equipping (steps 4 and 5): the hand points at the first weapon of the list;
// its detail opens and the hand points at Equip. Upgrading (step 6): the hand
// points at the hero's weapon, then at Upgrade in its detail and at the
// upgrade itself; then the way to the battle map. With nothing to equip at
// step 5 the guide ends at once.
#include "engine/Object.h"
#include "tutorials/ScreenGuide.h"

namespace quorvel::tutorials {

class TutorialEquipItems : public TutorialScreenGuide {
public:
    static constexpr const char* kTemplate = "TutorialEquipItems";
    // The popups the guide points into open with a short grow.
    static constexpr float kPopupSettle = 0.4f;

    // Hands: on Equip, on the detail's Upgrade, on the hero's weapon, on the upgrade itself.
    engine::GameObject* equipHand = nullptr;
    engine::GameObject* upgradeHand = nullptr;
    engine::GameObject* handObj2 = nullptr;
    engine::GameObject* handObj4 = nullptr;
    // Press areas: the first weapon of the list, Equip, the hero's weapon,
    // the detail's Upgrade and the upgrade itself.
    engine::GameObject* itemUI = nullptr;
    engine::GameObject* btnEquip = nullptr;
    engine::GameObject* itemWeapon = nullptr;
    engine::GameObject* btnUpgradeItem = nullptr;
    engine::GameObject* btnUpgradeNow = nullptr;

    TutorialEquipItems();
    // Opens the guide over the heroes tab, its weapon list shown.
    static void Open();

    void SelectITem();
    void SelectITemNew();
    void SelectITemNewStep2();
    void SelectITemNewStep3();
    void FinishEquipItem();
    void FinishUpgradeItems();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Routine PointInPopup(bool equip);
    // The guide's next part follows on this screen when one is still pending.
    void ContinueLater();
    engine::Ref<engine::GameObject> firstWeapon_, heroWeapon_, popupButton_;
};

void RegisterEquipItemsTemplate();

}  // namespace quorvel::tutorials
