#pragma once
// The reward popup of a crafted or granted item (its icon, rarity and
// headline stat) and of a newly received ally (its figure).
#include <map>
#include <memory>
#include <string>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeNames.h"

namespace quorvel::home {

class HeroOutGameUI;

class PopupCraftReward : public engine::Component, public IRewardPopup {
public:
    engine::Ref<engine::ui::Image> _imgItemIcon, _imgItemBG, _imgItemBorder, _imgGlow, _imgStatIcon;
    engine::Ref<engine::ui::Text> _txtRarity, _txtItemName, _txtStatName, _txtStatValue, langClaim;
    // The ribbon: "New item!" for an item granted or bought, "Crafted!" for
    // the forge's product, "New ally!" for an ally.
    engine::Ref<engine::ui::Text> lblTitle;
    // Stat icons by name: "Damage", "Armor", "Blood", "Rate", "Crit".
    std::map<std::string, std::string> _statIcons;
    engine::Ref<engine::ui::Button> _btnClaim;
    engine::Ref<HeroOutGameUI> _alliesUI;
    engine::Ref<engine::GameObject> statLine;

    // The headline stat of an item: its icon name, text key and value.
    struct Stat {
        std::string icon, key;
        float value = 0;
    };
    static Stat HeadlineStat(const data::ItemModel& item);

    void UpdateData(std::shared_ptr<data::ItemModel> item, bool show) override;
    // The forge's product: as UpdateData, under the crafted title, and shown.
    void ShowCrafted(std::shared_ptr<data::ItemModel> item) override;
    void ShowAlliesHero(std::shared_ptr<data::CharacterModel> ally, bool show) override;
    void Show(bool show);
    void OnButtonClaimClicked() { Show(false); }

protected:
    void Start() override;

private:
    void Rarity(data::GameItemsType rarity);
};

}  // namespace quorvel::home
