#pragma once
// The easing curves of the tweening library (Easing.h evaluates them): Robert Penner's equations in
// their in, out and in-out forms. The numbers are stable: scenes and scripts store them.

namespace engine {

enum class Ease {
    Linear = 1,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

}  // namespace engine
