#pragma once
// The craft tab as its item cells reach it: the item of a tapped cell goes
// into the crafting panel. The tab publishes itself for its life; without
// one a tap only moves the cell's highlight.
#include <memory>

#include "data/ItemModel.h"
#include "engine/SceneInstance.h"

namespace quorvel::home {

class ICraftItemPicker {
public:
    virtual ~ICraftItemPicker() = default;

    static ICraftItemPicker* GetInstance() { return engine::SceneInstance<ICraftItemPicker>::Get(); }

    virtual void SelectItem(const std::shared_ptr<data::ItemModel>& item) = 0;
};

}  // namespace quorvel::home
