#pragma once
// Evaluates the easing curves of Ease.h: Penner's equations with the start at 0, the change 1 and the
// duration 1, so a curve maps the fraction of time passed (0 to 1) to the fraction of the change made.
// Back overshoots by 1.70158 (10 %); elastic curves swing with amplitude 1 and period 0.3 (0.45 in the
// in-out form). Every curve gives exactly 0 at 0 and 1 at 1. Used by Tween; pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    // The eased fraction at `t` (clamped to 0..1).
    static double Evaluate(Ease ease, double t);

    // "Linear", "OutQuad", ...: the enumerator's name.
    static std::string_view Name(Ease ease);
    // The curve named `name` (case as in Name), or none.
    static std::optional<Ease> FromName(std::string_view name);
    // Every curve with its name, in enumeration order.
    static const std::vector<std::pair<std::string_view, Ease>>& All();
};

}  // namespace engine
