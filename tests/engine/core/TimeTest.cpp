#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace {

TEST(Time, TimeScaleIsAFiniteNumberNotBelowZero) {
    engine::testing::World world;
    struct Case {
        double scale;
        double stored;  // NaN: refused, the scale stays
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{0.5, 0.5}, {-1, 0}, {2, 2}, {nan, nan}, {inf, nan}, {-inf, nan}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        engine::Time::SetTimeScale(1);
        if (std::isnan(c.stored)) {
            EXPECT_THROW(engine::Time::SetTimeScale(c.scale), std::invalid_argument);
            EXPECT_EQ(engine::Time::timeScale(), 1);
        } else {
            engine::Time::SetTimeScale(c.scale);
            EXPECT_EQ(engine::Time::timeScale(), c.stored);
        }
    }
    // Game time goes on by numbers after a refused scale.
    world.RunFrames(3);
    EXPECT_TRUE(std::isfinite(engine::Time::time()));
}

}  // namespace
