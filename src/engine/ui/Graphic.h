#pragma once
// Base of everything a canvas draws (images, text). A graphic fills its rect
// transform's rectangle, takes a colour (multiplied by the alpha of the canvas
// groups above it) and can be a raycast target: the top-most raycast target
// under the pointer receives pointer events and blocks what lies below.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// What a canvas hands its graphics while drawing.
struct UiDrawContext {
    RenderBackend* backend = nullptr;
    float scaleFactor = 1;  // canvas pixels per reference pixel
    float alpha = 1;        // product of the canvas groups above
    std::optional<RectF> clip;

    Color Tint(Color c) const {
        return c.WithAlpha(static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f))));
    }
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform();

    virtual void DrawGraphic(UiDrawContext& ctx) = 0;
    // Whether a canvas point hits this graphic (default: inside its rectangle).
    virtual bool Raycast(Vector2 screenPoint);

    // The multiplier a selectable's transition applies on top of `color`.
    Color transitionTint = Color::White();
    Color drawnColor() const { return color.Modulate(transitionTint); }

protected:
    void Awake() override;
};

}  // namespace engine::ui
