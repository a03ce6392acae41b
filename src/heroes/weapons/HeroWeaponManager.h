#pragma once
// Draws a weapon into a hero's skeleton: a template attachment of the hand
// slot is cloned onto the weapon's picture and put into a skin of the
// manager's own, built afresh from the default look on every equip.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "heroes/weapons/EquipAsset.h"

namespace engine {
class RenderBackend;
class Texture;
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
    // The default look with the default weapon in hand: the hero's own when
    // one is given, else `_defaultSprite`.
    void EquipDefault(const CharacterModel* hero);
    // A new texture of the same size, mirrored left to right: pixel (i, j)
    // of the picture goes to (width - 1 - i, j). Null where the backend
    // cannot draw into textures. FlipPixels does the same to RGBA rows.
    static std::shared_ptr<engine::Texture> FlipTexture(engine::RenderBackend& backend,
                                                        const engine::Texture& original);
    static std::vector<uint8_t> FlipPixels(const std::vector<uint8_t>& rgba, int width, int height);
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
