#pragma once
// Sizes its object to what the content asks for, along each axis set to
// PreferredSize: a layout group's children, else a text's preferred size.
#include "engine/Component.h"

namespace engine::ui {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

}  // namespace engine::ui
