#pragma once
// The castle screen: the castle's level and stats, the gain and price of the
// next level, the shield (from level 4) and the lava trap (from level 8), and
// the upgrade. The first upgrade, from level 1, is free and brings the first
// ally to a player who has none; later ones cost the next level's gems and
// coins.
#include <memory>

#include "battle/CastleManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class CastleController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblCastleName, lblCastleLevel, lblHP, lblArmor, lblRegain, lblInfo, lblUpgradeGem,
        lblUpgradeCoin, lblUpgradeHP, lblUpgradeArmor, lblUpgradeRegain, lbbShield, lblLarvaTrap, lblSkillDetail,
        lblSlots;
    engine::Ref<engine::ui::Text> langCastleHP, langArmor, langRegen, langLvUp, langUpgrade;
    engine::Ref<engine::ui::Image> imgCastle, imgSkillShield, imgSkillLarva;
    engine::Ref<engine::GameObject> upgradeInfoObj, infoSkillObj, skillPos1, skillPos2;
    // The burst of light behind the castle that an upgrade flashes.
    engine::Ref<engine::ui::Image> upgradeGlow;
    // The parents of the two prices, hidden when that price is 0.
    engine::Ref<engine::GameObject> gemPriceObj, coinPriceObj;
    engine::Ref<engine::ui::Button> btnUpgrade;

    std::shared_ptr<battle::CastleModel> curCastleModel;
    std::shared_ptr<data::CastleDBModel> curCastleDBModel;

    void UpgradeCastle();
    void UpgradeCastleTutorial();
    void ShowSkillShieldData();
    void ShowSkillLarvarTrapData();
    void LoadCastleInfo();
    void CheckSkillCastle();

    // The castle picture of a level.
    // The castle's look grows with its level: a keep (1), a central tower
    // (2-3), taller towers with a flag (4-7, the shield), banners and gold (8+).
    static std::string CastleSprite(int level);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadLanguage();
    void ShowSkill(engine::GameObject* pos, const char* textKey);
    void FinishUpgrade();
    // The castle pops and the glow behind it flashes.
    void PlayUpgradeEffect();
    void GrantFirstAlly();
    engine::Routine HideSkill();

    engine::RoutineHandle _hideSkill;
};

}  // namespace quorvel::home
