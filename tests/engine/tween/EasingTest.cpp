// The easing curves against Penner's equations, written out here for each point (start 0, change 1,
// duration 1) so that the expected values do not come from the code under test.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

constexpr double pi = std::numbers::pi;
// It makes the curve leave the 0 to 1 range: InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158),
// about -0.088.
constexpr double s = 1.70158;  // the back curves' overshoot

struct Point {
    Ease ease;
    double t;
    double expected;
};

// An in-out curve at 0.25 is half the in curve at 0.5, so InOutQuad gives 0.5 * 0.25 = 0.125, and
// at 0.75 it is half the out curve plus one half, 0.875. The four OutBounce times each fall on a
// different parabola; the joins are at 1, 2 and 2.5 over 2.75, about 0.364, 0.727 and 0.909.
const Point kPoints[] = {
    {Ease::Linear, 0.3, 0.3},
    {Ease::InSine, 0.25, 1 - std::cos(0.25 * pi / 2)},
    {Ease::InSine, 0.8, 1 - std::cos(0.8 * pi / 2)},
    {Ease::OutSine, 0.25, std::sin(0.25 * pi / 2)},
    {Ease::InOutSine, 0.25, -0.5 * (std::cos(pi * 0.25) - 1)},
    {Ease::InOutSine, 0.75, -0.5 * (std::cos(pi * 0.75) - 1)},
    {Ease::InQuad, 0.5, 0.25},
    {Ease::OutQuad, 0.5, 0.75},
    {Ease::OutQuad, 0.2, 0.36},
    {Ease::InOutQuad, 0.25, 0.125},
    {Ease::InOutQuad, 0.75, 0.875},
    {Ease::InCubic, 0.5, 0.125},
    {Ease::OutCubic, 0.5, 0.875},
    {Ease::InOutCubic, 0.25, 0.0625},
    {Ease::InOutCubic, 0.75, 0.9375},
    {Ease::InQuart, 0.5, 0.0625},
    {Ease::OutQuart, 0.5, 0.9375},
    {Ease::InOutQuart, 0.25, 0.5 * std::pow(0.5, 4)},
    {Ease::InOutQuart, 0.75, 1 - 0.5 * std::pow(0.5, 4)},
    {Ease::InQuint, 0.5, 0.03125},
    {Ease::OutQuint, 0.5, 0.96875},
    {Ease::InOutQuint, 0.25, 0.5 * std::pow(0.5, 5)},
    {Ease::InOutQuint, 0.75, 1 - 0.5 * std::pow(0.5, 5)},
    {Ease::InExpo, 0.5, std::pow(2, 10 * (0.5 - 1))},
    {Ease::OutExpo, 0.5, 1 - std::pow(2, -10 * 0.5)},
    {Ease::InOutExpo, 0.25, 0.5 * std::pow(2, 10 * (0.5 - 1))},
    {Ease::InOutExpo, 0.75, 0.5 * (2 - std::pow(2, -10 * 0.5))},
    {Ease::InCirc, 0.5, 1 - std::sqrt(1 - 0.25)},
    {Ease::OutCirc, 0.5, std::sqrt(1 - 0.25)},
    {Ease::InOutCirc, 0.25, 0.5 * (1 - std::sqrt(1 - 0.25))},
    {Ease::InOutCirc, 0.75, 0.5 * (std::sqrt(1 - 0.25) + 1)},
    {Ease::InBack, 0.5, 0.25 * ((s + 1) * 0.5 - s)},
    {Ease::InBack, 0.2, 0.04 * ((s + 1) * 0.2 - s)},
    {Ease::OutBack, 0.5, 0.25 * ((s + 1) * -0.5 + s) + 1},
    {Ease::InOutBack, 0.25, 0.5 * (0.25 * ((s * 1.525 + 1) * 0.5 - s * 1.525))},
    {Ease::InOutBack, 0.75, 0.5 * (0.25 * ((s * 1.525 + 1) * -0.5 + s * 1.525) + 2)},
    // Elastic: amplitude 1, period 0.3 (0.45 for in-out), phase shift p / 4.
    {Ease::InElastic, 0.5, -(std::pow(2, 10 * -0.5) * std::sin((-0.5 - 0.075) * 2 * pi / 0.3))},
    {Ease::OutElastic, 0.5, std::pow(2, -10 * 0.5) * std::sin((0.5 - 0.075) * 2 * pi / 0.3) + 1},
    {Ease::OutElastic, 0.1, std::pow(2, -10 * 0.1) * std::sin((0.1 - 0.075) * 2 * pi / 0.3) + 1},
    {Ease::InOutElastic, 0.25, -0.5 * (std::pow(2, 10 * -0.5) * std::sin((-0.5 - 0.1125) * 2 * pi / 0.45))},
    {Ease::InOutElastic, 0.75, 0.5 * std::pow(2, -10 * 0.5) * std::sin((0.5 - 0.1125) * 2 * pi / 0.45) + 1},
    // Bounce: the four parabolas of the out curve, the in curve its mirror.
    {Ease::OutBounce, 0.2, 7.5625 * 0.04},
    {Ease::OutBounce, 0.5, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
    {Ease::OutBounce, 0.8, 7.5625 * std::pow(0.8 - 2.25 / 2.75, 2) + 0.9375},
    {Ease::OutBounce, 0.95, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
    {Ease::InBounce, 0.5, 1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)},
    {Ease::InOutBounce, 0.25, 0.5 * (1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75))},
    {Ease::InOutBounce, 0.75, 0.5 * (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75) + 0.5},
};

TEST(Easing, CurvesMatchThePublishedEquations) {
    // The tolerance allows for rounding when an equation is arranged differently, but not for a
    // wrong constant.
    for (const auto& p : kPoints)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-12)
            << Easing::Name(p.ease) << " at " << p.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const auto& [name, ease] : Easing::All()) {
        // Compared exactly, without tolerance. The plain InExpo equation gives 2^-10, about 0.001,
        // at time 0, so the end points need exact values of their own or a tween would start or
        // stop slightly off.
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0) << name;
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1) << name;
    }
}

TEST(Easing, TimeOutsideTheTweenIsClamped) {
    // Extending the equation instead of clamping would give about -4.29 here, so the clamp has to
    // act on the time before the curve is computed.
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5), 0);
    EXPECT_EQ(Easing::Evaluate(Ease::InElastic, 1.5), 1);
}

TEST(Easing, InOutCurvesAreHalfwayAtTheMiddle) {
    // The two halves meet here. Even InOutElastic does so: its second half starts at 0.5 * sin(-pi
    // / 2) + 1 = 0.5.
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                      Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5), 0.5, 1e-12) << Easing::Name(ease);
}

// The elastic in-out curve is not: its two halves swing in the same phase.
TEST(Easing, InOutCurvesButElasticArePointSymmetric) {
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                      Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        // Symmetry about the middle means that values at t and 1 - t add up to 1: InOutQuad gives
        // 0.02 at 0.1 and 0.98 at 0.9.
        for (double t : {0.1, 0.3, 0.45})
            EXPECT_NEAR(Easing::Evaluate(ease, t) + Easing::Evaluate(ease, 1 - t), 1, 1e-12)
                << Easing::Name(ease) << " at " << t;
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreNone) {
    // Linear plus ten families with an in, an out and an in-out curve each make 31.
    ASSERT_EQ(Easing::All().size(), 31u);
    // The list must follow the enum's order with values running from 1, so a curve added to only
    // one of them, or in a different place, is caught here.
    for (std::size_t i = 0; i < Easing::All().size(); ++i)
        EXPECT_EQ(static_cast<int>(Easing::All()[i].second), static_cast<int>(i) + 1) << Easing::All()[i].first;
    for (const auto& [name, ease] : Easing::All()) EXPECT_EQ(Easing::FromName(name), ease);
    EXPECT_EQ(Easing::Name(Ease::OutQuad), "OutQuad");
    // Look-up is case-sensitive, and an unknown name gives an empty optional rather than a default
    // curve.
    EXPECT_EQ(Easing::FromName("outquad"), std::nullopt);
    EXPECT_EQ(Easing::FromName(""), std::nullopt);
}

}  // namespace
