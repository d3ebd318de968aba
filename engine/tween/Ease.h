#pragma once
// The easing curves of the tweening library (Easing.h evaluates them): Robert Penner's equations in
// their in, out and in-out forms. The numbers are stable: scenes and scripts store them.

#include "engine/core/EnumNames.h"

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

// Every curve in enumeration order, for the tables that name them: X(name) once for each.
#define THISTLE_EASE_CURVES(X)                                                                            \
    X(Linear)                                                                                             \
    X(InSine) X(OutSine) X(InOutSine) X(InQuad) X(OutQuad) X(InOutQuad) X(InCubic) X(OutCubic)            \
    X(InOutCubic) X(InQuart) X(OutQuart) X(InOutQuart) X(InQuint) X(OutQuint) X(InOutQuint) X(InExpo)     \
    X(OutExpo) X(InOutExpo) X(InCirc) X(OutCirc) X(InOutCirc) X(InBack) X(OutBack) X(InOutBack)           \
    X(InElastic) X(OutElastic) X(InOutElastic) X(InBounce) X(OutBounce) X(InOutBounce)

namespace engine {

template <>
struct EnumNames<Ease> {
#define THISTLE_EASE_NAME(name) {#name, Ease::name},
    static constexpr EnumName<Ease> values[] = {THISTLE_EASE_CURVES(THISTLE_EASE_NAME)};
#undef THISTLE_EASE_NAME
};

}  // namespace engine
