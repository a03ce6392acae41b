/*
 * Edits a skin's map of attachments. The map holds shared pointers, so after AddSkin or Copy a
 * change to an attachment shows in both skins.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<RegionAttachment> attachment) {
    // Null removes the entry, so the map never holds a null and a null from GetAttachment means
    // the key is absent.
    if (!attachment) {
        RemoveAttachment(slotIndex, name);
        return;
    }
    attachments_[Key{slotIndex, name}] = std::move(attachment);
}

std::shared_ptr<RegionAttachment> Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = attachments_.find(Key{slotIndex, std::string(name)});
    return it == attachments_.end() ? nullptr : it->second;
}

void Skin::RemoveAttachment(int slotIndex, std::string_view name) {
    attachments_.erase(Key{slotIndex, std::string(name)});
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    for (const auto& [key, att] : other.attachments_) attachments_[key] = att;
}

std::shared_ptr<Skin> Skin::Copy(const std::string& newName) const {
    auto s = std::make_shared<Skin>(newName);
    s->attachments_ = attachments_;
    return s;
}

}  // namespace engine
