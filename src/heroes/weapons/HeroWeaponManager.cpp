#include "heroes/weapons/HeroWeaponManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/Skin.h"

namespace quorvel::heroes {

void HeroWeaponManager::Init() {
    skeleton_ = GetComponent<engine::SkeletonRenderer>();
    if (!skeleton_ || !skeleton_->valid()) return;
    _equipsSkin = std::make_shared<engine::Skin>("Skin");
    if (auto def = skeleton_->skeleton().data().FindSkin(_defaultSkin)) _equipsSkin->AddSkin(*def);
    skeleton_->skeleton().SetSkin(_equipsSkin);
    RefreshSkeletonAttachments();
    _isInited = true;
}

void HeroWeaponManager::RefreshSkeletonAttachments() {
    if (!skeleton_ || !skeleton_->valid()) return;
    skeleton_->skeleton().SetSlotsToSetupPose();
    skeleton_->Refresh();
}

std::shared_ptr<engine::RegionAttachment> HeroWeaponManager::GenerateAttachmentFromEquipAsset(
    const std::shared_ptr<EquipAsset>& asset, int slotIndex, const std::string& templateSkin,
    const std::string& templateAttachment) {
    if (auto it = CachedAttachments.find(asset.get()); it != CachedAttachments.end()) return it->second;
    std::shared_ptr<engine::RegionAttachment> clone;
    if (auto skin = skeleton_->skeleton().data().FindSkin(templateSkin))
        if (auto tmpl = skin->GetAttachment(slotIndex, templateAttachment)) {
            clone = tmpl->CloneWithSprite(asset->sprite, templateAttachment);
            clone->premultipliedAlpha = ApplyPma;
        }
    CachedAttachments[asset.get()] = clone;
    keepAlive_.push_back(asset);
    return clone;
}

bool HeroWeaponManager::AddToSlot(const std::shared_ptr<EquipAsset>& asset, const std::string& slot,
                                  const std::string& attachment) {
    int slotIndex = skeleton_->skeleton().FindSlotIndex(slot);
    auto clone =
        slotIndex >= 0 ? GenerateAttachmentFromEquipAsset(asset, slotIndex, _templateSkin, attachment) : nullptr;
    if (!clone) {
        engine::Log::Warning("gameobject: " + gameObject()->name + ", asset: " + skeleton_->skeleton().data().name +
                             ", slot: " + std::to_string(slotIndex) + ", attachment: " + attachment);
        return false;
    }
    _equipsSkin->SetAttachment(slotIndex, attachment, clone);
    return true;
}

void HeroWeaponManager::Equip(const std::shared_ptr<EquipAsset>& asset) {
    Init();
    if (!_isInited || !asset || !asset->sprite.valid()) return;
    AddToSlot(asset, _slot, _templateAttachment);
    if (!_slot2.empty() && _slot2 != "<None>") AddToSlot(asset, _slot2, _templateAttachment2);
    skeleton_->skeleton().SetSkin(_equipsSkin);
    RefreshSkeletonAttachments();
}

void HeroWeaponManager::EquipDefault(const CharacterModel* /*hero*/) {
    Init();
    if (!_isInited || !_defaultSprite.valid()) return;
    auto asset = std::make_shared<EquipAsset>(EquipType::Bow, _defaultSprite);
    AddToSlot(asset, _slot, _templateAttachment);
    skeleton_->skeleton().SetSkin(_equipsSkin);
    RefreshSkeletonAttachments();
}

}  // namespace quorvel::heroes
