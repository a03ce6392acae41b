#pragma once
// Draws a weapon into a hero's skeleton: a template attachment of the hand
// slot is cloned onto the weapon's picture and put into a skin of the
// manager's own, built afresh from the default look on every equip.
#include <map>
#include <memory>
#include <string>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "heroes/weapons/EquipAsset.h"

namespace engine {
class RegionAttachment;
class SkeletonRenderer;
class Skin;
}  // namespace engine

namespace quorvel::heroes {

class HeroWeaponManager : public engine::Component {
public:
    std::string _defaultSkin = "default";
    std::string _templateSkin = "default";
    std::string _slot, _templateAttachment;
    std::string _slot2, _templateAttachment2;
    bool ApplyPma = true;
    engine::Sprite _defaultSprite;

    void Init();
    void Equip(const std::shared_ptr<EquipAsset>& asset);
    void EquipDefault(const CharacterModel* hero);
    // The skin this manager built ("Skin"); null before Init.
    std::shared_ptr<engine::Skin> equipsSkin() const { return _equipsSkin; }

protected:
    void Awake() override { Init(); }

private:
    std::shared_ptr<engine::RegionAttachment> GenerateAttachmentFromEquipAsset(const std::shared_ptr<EquipAsset>& asset,
                                                                               int slotIndex,
                                                                               const std::string& templateSkin,
                                                                               const std::string& templateAttachment);
    bool AddToSlot(const std::shared_ptr<EquipAsset>& asset, const std::string& slot, const std::string& attachment);
    void RefreshSkeletonAttachments();

    engine::SkeletonRenderer* skeleton_ = nullptr;
    std::shared_ptr<engine::Skin> _equipsSkin;
    std::map<const EquipAsset*, std::shared_ptr<engine::RegionAttachment>> CachedAttachments;
    std::vector<std::shared_ptr<EquipAsset>> keepAlive_;
    bool _isInited = false;
};

}  // namespace quorvel::heroes
