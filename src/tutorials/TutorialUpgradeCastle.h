#pragma once
// The castle tab's allies guide: the castle's first upgrade (free, it opens
// an ally slot), then the allies tab, the first ally and Use, which puts it
// on the castle; then the way to the battle map. A castle above level 1
// starts at the allies.
#include "engine/Object.h"
#include "tutorials/ScreenGuide.h"

namespace quorvel::tutorials {

class TutorialUpgradeCastle : public TutorialScreenGuide {
public:
    static constexpr const char* kTemplate = "TutorialUpgradeCastle";
    static constexpr const char* kAlliesText = "tutorial_21";

    engine::GameObject* handSelectAllies = nullptr;
    engine::GameObject* handEquipHero = nullptr;
    // Press areas: the page's castle upgrade, the castle screen's Upgrade,
    // the allies tab, the first ally and Use.
    engine::GameObject* btnUpgrade = nullptr;
    engine::GameObject* btnUpgradeNow = nullptr;
    engine::GameObject* btnSelectAllies = nullptr;
    engine::GameObject* btnAlly = nullptr;
    engine::GameObject* btnEquipAllys = nullptr;

    TutorialUpgradeCastle();
    static void Open();

    void OpenCastle();
    void UpgradeCastle();
    void FinishUpgradeCastle();
    void FinishSelectAllies();
    void SelectAlly();
    void FinishEquipHero();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Routine PointAtCastleUpgrade();
    engine::Routine PointAtFirstAlly();
    engine::Ref<engine::GameObject> upgradePage_, alliesTab_, ally_, use_, castleScreen_;
};

void RegisterUpgradeCastleTemplate();

}  // namespace quorvel::tutorials
