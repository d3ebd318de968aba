/*
 * Maps progress from 0 to 1 onto an easing curve, and curves to their names and back. Evaluate
 * clamps the progress and answers both ends itself, so Curve gets what lies between and picks the
 * formula. The name look-ups scan the single table that All builds from THISTLE_EASE_CURVES. A
 * curve added to that list also needs a case in Curve, or it runs as linear.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the back curves leave the 0 to 1 range: about 0.1 with this value.
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

// Four arcs of one parabola, each with t shifted to its own centre. Since 7.5625 is 2.75 squared,
// neighbouring arcs meet at exactly 1: at t = 2 / 2.75 the second gives 0.25 + 0.75 and the third
// 0.0625 + 0.9375.
double OutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double InBounce(double t) { return 1 - OutBounce(1 - t); }

// The elastic swing with period p, shifted by a quarter period so that it passes through 0 at t = 0.
double ElasticWave(double t, double p) { return std::sin((t - p / 4) * (2 * kPi) / p); }

double Curve(Ease ease, double t) {
    const double s = kBackOvershoot;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * (kPi / 2));
    case Ease::OutSine: return std::sin(t * (kPi / 2));
    case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad:
        t *= 2;
        if (t < 1) return 0.5 * t * t;
        t -= 1;
        return -0.5 * (t * (t - 2) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    // Doubling t gives each half its own unit range, and the halves meet at 0.5. For t = 0.75, t
    // becomes 1.5, then -0.5, and the result is 0.5 * (-0.125 + 2) = 0.9375.
    case Ease::InOutCubic:
        t *= 2;
        if (t < 1) return 0.5 * t * t * t;
        t -= 2;
        return 0.5 * (t * t * t + 2);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t *= 2;
        if (t < 1) return 0.5 * t * t * t * t;
        t -= 2;
        return -0.5 * (t * t * t * t - 2);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t *= 2;
        if (t < 1) return 0.5 * t * t * t * t * t;
        t -= 2;
        return 0.5 * (t * t * t * t * t + 2);
    // The power alone would start at 2^-10, about 0.001, instead of 0.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        t *= 2;
        if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
        return 0.5 * (2 - std::pow(2, -10 * (t - 1)));
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
        t -= 2;
        return 0.5 * (std::sqrt(1 - t * t) + 1);
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack: {
        // The larger overshoot makes up for halving the curve, so the dip stays about 0.1.
        const double s2 = s * 1.525;
        t *= 2;
        if (t < 1) return 0.5 * (t * t * ((s2 + 1) * t - s2));
        t -= 2;
        return 0.5 * (t * t * ((s2 + 1) * t + s2) + 2);
    }
    case Ease::InElastic:
        if (t == 0 || t == 1) return t;
        t -= 1;
        return -(std::pow(2, 10 * t) * ElasticWave(t, kElasticPeriod));
    case Ease::OutElastic:
        if (t == 0 || t == 1) return t;
        // The wave is -1 at t = 0, so the sum starts at 0 and then swings around 1 as the power
        // shrinks.
        return std::pow(2, -10 * t) * ElasticWave(t, kElasticPeriod) + 1;
    case Ease::InOutElastic: {
        if (t == 0 || t == 1) return t;
        const double p = kElasticPeriod * 1.5;
        // Now -1 to 1; both branches give 0.5 at the middle, where the wave is -1.
        t = t * 2 - 1;
        if (t < 0) return -0.5 * (std::pow(2, 10 * t) * ElasticWave(t, p));
        return std::pow(2, -10 * t) * ElasticWave(t, p) * 0.5 + 1;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? InBounce(t * 2) * 0.5 : OutBounce(t * 2 - 1) * 0.5 + 0.5;
    }
    // Reached by a number that matches no enumerator, such as one cast from stored data.
    return t;
}

}  // namespace

double Easing::Evaluate(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The end points are exact for every curve, so a finished tween lands on its values.
    if (t == 0) return 0;
    if (t == 1) return 1;
    return Curve(ease, t);
}

const std::vector<std::pair<std::string_view, Ease>>& Easing::All() {
#define THISTLE_EASE_ENTRY(name) {#name, Ease::name},
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<std::pair<std::string_view, Ease>> all{THISTLE_EASE_CURVES(THISTLE_EASE_ENTRY)};
#undef THISTLE_EASE_ENTRY
    return all;
}

std::string_view Easing::Name(Ease ease) {
    for (const auto& [name, value] : All())
        if (value == ease) return name;
    // An empty name means the value is not in the table.
    return {};
}

// The match is exact, case included: "InQuad" is found, "inquad" gives nullopt.
std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const auto& [n, value] : All())
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace engine
