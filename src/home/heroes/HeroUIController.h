#pragma once
// The detail panel of one hero: the figure with its weapon, three equipment
// slots, the skill row, stars, stats and combat power, the use button, the
// level-up panel and the evolution entry. For a main hero the player does
// not own it shows the hero's pack instead and previews the pack's items on
// the hero. The same panel serves the allies side, the evolution popup, the
// item detail's hero and the line-up; every widget but the slots and stars
// is optional.
#include <functional>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/items/IHeroPanel.h"

namespace quorvel::home {

class HeroOutGameUI;
class ItemEquipController;
class ListSkillUIController;
class UpgradeHeroController;
class HeroPackUI;

class HeroUIController : public IHeroPanel {
public:
    static constexpr float kReloadDelay = 0.5f;
    // The hero pack of a hero not owned: 34 for hero 3, 36 for hero 4, else 37.
    static int PackOf(int charID);
    // truncate(damage x rate x (1 + critRate / 100 x crit / 100) x max(1, (1 + armor x 0.05) x blood)).
    static int64_t CombatPowerOf(data::HeroData& hero);

    std::shared_ptr<data::CharacterModel> curHero;
    std::shared_ptr<data::HeroData> _heroData = std::make_shared<data::HeroData>();
    engine::Ref<ItemEquipController> _itemEquipWeapon, _itemEquipArmor, _itemEquipArtifact;
    engine::Ref<HeroOutGameUI> _heroUI, _hero3UI;
    engine::Ref<ListSkillUIController> listSkillUI;
    std::vector<engine::Ref<engine::GameObject>> _evolutionStars;
    engine::Ref<engine::ui::Text> _txtHeroName, _txtHeroName2, _txtLevel, _txtLevel2, _txtCP, lblHeroDes;
    engine::Ref<engine::ui::Image> _imgClassBagde;
    engine::Ref<engine::ui::Text> lblDamage, lblAttachSpeed, lblCrit, lblAmor, lblBlood;
    engine::Ref<engine::ui::Text> lblUpgradeTitle;
    engine::Ref<engine::GameObject> btnLevelUp, btnEvolution, goldEvolution, gemEvolution;
    engine::Ref<UpgradeHeroController> upgradeHeroController;
    engine::Ref<engine::GameObject> listBtnUpgrade, listBtnBuy;
    engine::Ref<HeroPackUI> heroPack;
    engine::Ref<engine::ui::Button> btnEquip;
    engine::Ref<engine::ui::Text> btnUsed;
    engine::Ref<engine::ui::Button> _btnUseState;
    engine::Ref<engine::GameObject> evolutionParticle;
    engine::Ref<engine::ui::Text> langEquip, langLevelUp, langUpgradeMax, langEquipment, langSkills, langEvolution;
    bool isReloadData = false;
    // The ally evolution screen, for an ally's evolution button.
    std::function<void()> openAllyEvolution;

    void SetHeroData(std::shared_ptr<data::CharacterModel> hero) override;
    void ReloadData() override;
    const data::CharacterModel* ShownHero() const override { return curHero.get(); }
    void UpdateHeroInfo();
    void EquipItem(const std::shared_ptr<data::ItemModel>& newItem, const std::shared_ptr<data::ItemModel>& oldItem);
    void UpdateButtonUseState();
    void ReloadListSkill();
    void EvolutionSuccess();
    const std::shared_ptr<data::CharacterModel>& GetCurentHero() const { return curHero; }
    ItemEquipController* GetCurWeapon() const { return _itemEquipWeapon.get(); }
    ItemEquipController* GetCurArmor() const { return _itemEquipArmor.get(); }
    ItemEquipController* GetCurArtifact() const { return _itemEquipArtifact.get(); }
    // The slot of an item kind, or null.
    ItemEquipController* SlotOf(data::ItemType type) const;
    // What `panel`'s slot of the item's kind holds: null without a panel, an
    // item, such a slot or an item in it.
    static std::shared_ptr<data::ItemModel> WornBeside(const HeroUIController* panel,
                                                       const std::shared_ptr<data::ItemModel>& item);
    // Whether the hero shown is one the player owns (a main hero's row).
    bool ShowsOwnedHero() const;

    void UsedHeroAction();
    void EvolutionHero();
    void HeroInfoAction();
    // A level by the level-up panel's button (the panel is the one inside).
    void LevelUpAction();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillSlots();
    void ShowStars();
    void ShowLevelOrEvolution(bool setPanel);
    void ShowFigure();
    HeroOutGameUI* Figure() const;
    void ShowGroups(bool owned);
    engine::Routine UpgradeDataOnEnable();
};

}  // namespace quorvel::home
