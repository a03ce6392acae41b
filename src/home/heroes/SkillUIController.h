#pragma once
// The skill screens of a hero panel: the row of skill icons (with an extra
// passive icon for an ally), one icon, the skill detail popup that lists the
// skill's effects, tells what unlocks it and upgrades it, and the compact
// card of an ally's skill on the ally detail.
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class SkillDetailUI;

class SkillUIController : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgSkill;
    engine::Ref<engine::ui::Text> lblLevel;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> popupSkillDetail;
    int skillID = 1;  // the icon's place, 1-based
    std::shared_ptr<data::SkillModel> curSkill;
    std::shared_ptr<data::CharacterModel> curHero;
    bool canUsed = false;

    // The picture of a skill: a plain image path, or "sheet+sprite".
    static std::string Picture(const data::SkillModel& skill);

    void SetSkillData(std::shared_ptr<data::SkillModel> skill, std::shared_ptr<data::CharacterModel> hero);
    void ReloadSkill() { SetSkillData(curSkill, curHero); }
    // The icon's tap.
    void SelectSkill();
    void SetSkillSpirte(const std::string&) {}
};

class ListSkillUIController : public engine::Component {
public:
    std::vector<engine::Ref<SkillUIController>> listSkill;
    engine::Ref<SkillUIController> passiveSkill;

    void SetListSkillData(const std::shared_ptr<data::CharacterModel>& hero);
};

class SkillDetailUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgSkill;
    engine::Ref<engine::ui::Text> lblName, lblDes, lblLevel;
    engine::Ref<engine::GameObject> iconArrow;
    std::vector<engine::Vector2> arroPos;
    // One effect row: its object and value text.
    struct Row {
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::ui::Text> value;
    };
    Row damageObj, slowObj, slowDurationObj, stunObj, repelObj, rangeObj, coolDownObj, damageBulfObj, rateBulfObj,
        armorBulfObj, bloodBulfObj, regainBulfObj, regainBulfPercentObj, critBulfObj, duarationBulfObj, bonusKillObj,
        castleRegainPercent;
    engine::Ref<engine::GameObject> upgradeObj;
    engine::Ref<engine::ui::Button> btnUpgrade;
    engine::Ref<engine::ui::Text> lblRequest, lblUpgradeDetail;
    engine::Ref<engine::GameObject> goldUpgrade, gemUpgrade;
    std::shared_ptr<data::SkillModel> curSkill;
    std::shared_ptr<data::CharacterModel> curHero;
    engine::Ref<SkillUIController> skillUI;
    // The eighteen static labels, by key.
    std::vector<std::pair<std::string, engine::Ref<engine::ui::Text>>> staticLabels;

    // The rows in their order, with the value each shows.
    struct Effect {
        const char* row;
        float value;
        const char* suffix;
        bool shown;
    };
    static std::vector<Effect> Effects(data::SkillModel& skill);
    // The name and description keys of a skill: a main hero's by its place,
    // an ally's by its kind ("Passive" is the passive's own name).
    static std::string NameOf(const data::SkillModel& skill, const data::CharacterModel& hero, int place);
    static std::string DescriptionOf(const data::SkillModel& skill, const data::CharacterModel& hero, int place);

    void SetSkillDetail(std::shared_ptr<data::SkillModel> skill, std::shared_ptr<data::CharacterModel> hero,
                        SkillUIController* icon, int skillID, const std::string& skillSprite);
    // The upgrade button: a main hero's skill by the main-hero path, an
    // ally's by the ally path.
    void UpgradeSkill();

protected:
    void OnEnable() override;

private:
    int Place() const;
    Row* RowByName(const std::string& name);
};

class SkillAlliesUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblDes, lblRequest, lblLevel;
    engine::Ref<engine::ui::Image> imgSkill;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> goldUpgrade, gemUpgrade;
    engine::Ref<engine::ui::Button> btnUpgrade;
    std::shared_ptr<data::SkillModel> curSkill;
    std::shared_ptr<data::CharacterModel> curHero;
    bool readOnly = false;

    void SetSkillDetail(std::shared_ptr<data::CharacterModel> hero);
    void UpgradeSkill();
    void UpgradeLevel() {}
};

}  // namespace quorvel::home
