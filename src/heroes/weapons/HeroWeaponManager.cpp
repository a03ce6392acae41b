/*
 * Puts a weapon picture into a skeleton figure's hand by way of a skin of its own. Equip and
 * EquipDefault both run Init for a fresh skin, let AddToSlot place a clone of a template
 * attachment carrying the new picture in it, then set the skin again and reset the slots so the
 * change shows. The two Flip functions stand apart and mirror a picture left to right, in memory
 * or through the render backend.
 */
#include "heroes/weapons/HeroWeaponManager.h"

#include "data/GamePrefabsManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteSheet.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/Skin.h"

namespace quorvel::heroes {

void HeroWeaponManager::Init() {
    skeleton_ = GetComponent<engine::SkeletonRenderer>();
    if (!skeleton_ || !skeleton_->valid()) return;
    // A new skin on each equip, so nothing of the previous weapon carries over. The default skin
    // is merged into it, which leaves the shared skeleton data unchanged.
    _equipsSkin = std::make_shared<engine::Skin>("Skin");
    if (auto def = skeleton_->skeleton().data().FindSkin(_defaultSkin)) _equipsSkin->AddSkin(*def);
    skeleton_->skeleton().SetSkin(_equipsSkin);
    RefreshSkeletonAttachments();
    _isInited = true;
}

void HeroWeaponManager::RefreshSkeletonAttachments() {
    if (!skeleton_ || !skeleton_->valid()) return;
    // Slots keep the attachment they already show when the skin changes; returning them to the
    // setup pose makes them look it up in the new skin.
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
    // A null clone is stored too, so an asset whose template is missing is not searched for again.
    CachedAttachments[asset.get()] = clone;
    // The cache is keyed by address. Holding the asset keeps that address from being reused by
    // another one, which would then find the wrong clone.
    keepAlive_.push_back(asset);
    return clone;
}

bool HeroWeaponManager::AddToSlot(const std::shared_ptr<EquipAsset>& asset, const std::string& slot,
                                  const std::string& attachment) {
    int slotIndex = skeleton_->skeleton().FindSlotIndex(slot);
    auto clone =
        slotIndex >= 0 ? GenerateAttachmentFromEquipAsset(asset, slotIndex, _templateSkin, attachment) : nullptr;
    // Reached when the slot is unknown or the template attachment is missing. The skin stays as it
    // was, so the default skin's attachment remains in that slot.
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
    // The second slot is optional: an empty name or "<None>" means there is none.
    if (!_slot2.empty() && _slot2 != "<None>") AddToSlot(asset, _slot2, _templateAttachment2);
    skeleton_->skeleton().SetSkin(_equipsSkin);
    RefreshSkeletonAttachments();
}

void HeroWeaponManager::EquipDefault(const CharacterModel* hero) {
    Init();
    if (!_isInited) return;
    // A hero given: its own default weapon (nothing drawn when it has none).
    if (hero) {
        // Cleared first, so a hero without a usable picture does not inherit the last one. With a
        // null hero the stored sprite is used again.
        _defaultSprite = {};
        if (auto* prefabs = data::GamePrefabsManager::GetInstance())
            if (auto picture = prefabs->GetWeaponDefault(hero); picture && !picture->path.empty())
                if (auto sprite = engine::SpriteSheet::LoadSprite(picture->path)) _defaultSprite = *sprite;
    }
    // Init has already replaced the skin, so leaving here still takes the earlier weapon away.
    if (!_defaultSprite.valid()) return;
    auto asset = std::make_shared<EquipAsset>(EquipType::Bow, _defaultSprite);
    AddToSlot(asset, _slot, _templateAttachment);
    skeleton_->skeleton().SetSkin(_equipsSkin);
    RefreshSkeletonAttachments();
}

}  // namespace quorvel::heroes

namespace quorvel::heroes {

std::vector<uint8_t> HeroWeaponManager::FlipPixels(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out(rgba.size());
    // Bad dimensions or too little data give back a zeroed buffer of the input's size. The casts
    // keep the product from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return out;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const size_t from = (static_cast<size_t>(j) * width + i) * 4;
            // Only the column is mirrored: with a width of 4, pixel 0 goes to 3 and pixel 1 to 2,
            // in the same row.
            const size_t to = (static_cast<size_t>(j) * width + (width - 1 - i)) * 4;
            for (int c = 0; c < 4; ++c) out[to + c] = rgba[from + c];
        }
    return out;
}

std::shared_ptr<engine::Texture> HeroWeaponManager::FlipTexture(engine::RenderBackend& backend,
                                                                const engine::Texture& original) {
    // Drawn mirrored into a new texture of the same size.
    auto flipped = backend.CreateRenderTexture(original.width(), original.height());
    if (!flipped || !backend.SetRenderTarget(flipped.get())) return nullptr;
    backend.ClearTarget({0, 0, 0, 0});
    const engine::RectF all{0, 0, static_cast<float>(original.width()), static_cast<float>(original.height())};
    backend.DrawTexture(original, nullptr, all, engine::Color::White(), 0, {0.5f, 0.5f}, engine::Flip::Horizontal);
    // Releases the texture as target, so later drawing does not land in it.
    backend.SetRenderTarget(nullptr);
    return flipped;
}

}  // namespace quorvel::heroes
