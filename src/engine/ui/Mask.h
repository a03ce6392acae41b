#pragma once
// Clips the object's children to its rectangle (drawing and raycasts). The
// object's own graphic shows unless `showMaskGraphic` is false. Nested masks
// clip to the overlap of their rectangles.
#include "engine/Component.h"

namespace engine::ui {

class Mask : public Component {
public:
    bool showMaskGraphic = true;

protected:
    void Awake() override;
};

}  // namespace engine::ui
