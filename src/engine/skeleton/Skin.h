#pragma once
// A named set of attachments, keyed by (slot index, attachment name). A
// skeleton looks an attachment up in its current skin first, then in the
// data's "default" skin.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/skeleton/RegionAttachment.h"

namespace engine {

class Skin {
public:
    using Key = std::pair<int, std::string>;
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Adds or replaces one attachment.
    void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<RegionAttachment> attachment);
    std::shared_ptr<RegionAttachment> GetAttachment(int slotIndex, std::string_view name) const;
    void RemoveAttachment(int slotIndex, std::string_view name);
    // Appends every attachment of `other` (replacing those with the same key).
    void AddSkin(const Skin& other);
    // The same entries under another name; the attachments are shared.
    std::shared_ptr<Skin> Copy(const std::string& newName) const;
    void Clear() { attachments_.clear(); }
    size_t size() const { return attachments_.size(); }
    const std::map<Key, std::shared_ptr<RegionAttachment>, std::less<>>& attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<Key, std::shared_ptr<RegionAttachment>, std::less<>> attachments_;
};

}  // namespace engine
