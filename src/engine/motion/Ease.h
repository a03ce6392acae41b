#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased
// progress. Every curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic
// overshoot in between.
//
// `Ease::Default` is the curve a tween gets when none is set (OutQuad).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Default = OutQuad,
};

// The eased progress for linear progress t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

// The curve's name as written above ("OutQuart"), for logs and tables.
std::string_view EaseName(Ease ease);

}  // namespace engine
