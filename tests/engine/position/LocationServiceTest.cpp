/*
 * Drives the location service with a position device described by the test and follows its status
 * from Stopped through Initializing to Running or Failed. The service reads the device through a
 * provider function that the fixture installs and later puts back. World time moves on by running
 * frames, so a test chooses whether it looks just before or just after the device is ready.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/position/LocationService.h"
#include "engine/testing/World.h"

using engine::LocationService;
using engine::LocationServiceStatus;
using engine::PositionDevice;
using Status = LocationServiceStatus;

namespace {

// A world on a phone whose position device is the one the test describes.
class LocationServiceTest : public ::testing::Test {
protected:
    // The provider reads the device member when it is called, so a test can describe another
    // device between two starts. SetDevice hands back the provider it replaces.
    LocationServiceTest() : _previous(LocationService::SetDevice([this] { return device; })) {}
    // Runs before the members are destroyed, so the provider that captured this fixture is gone
    // before its device is.
    ~LocationServiceTest() override { LocationService::SetDevice(std::move(_previous)); }

    LocationService& Location() { return world->engine().System<LocationService>(); }

    // Declared before the world, so it is built first and outlives the world.
    std::optional<PositionDevice> device = PositionDevice{.enabledByUser = true, .secondsToInitialise = 2,
                                                          .outcome = PositionDevice::Outcome::Running,
                                                          .latitude = 31.2304, .longitude = 121.4737};
    std::unique_ptr<engine::testing::World> world =
        std::make_unique<engine::testing::World>(engine::RuntimePlatform::Android);

private:
    LocationService::DeviceProvider _previous;
};

TEST_F(LocationServiceTest, StartInitialisesForTheDevicesTimeThenRunsWithItsPosition) {
    EXPECT_TRUE(Location().isEnabledByUser());
    EXPECT_EQ(Location().status(), Status::Stopped);
    Location().Start(10, 10);
    EXPECT_EQ(Location().status(), Status::Initializing);
    // 1.9 seconds is short of the device's 2, and the further 0.2 brings the total to 2.1. Until
    // then the position reads as zero.
    world->RunFor(1.9);
    EXPECT_EQ(Location().status(), Status::Initializing);
    EXPECT_EQ(Location().lastData().latitude, 0.0f);
    world->RunFor(0.2);
    ASSERT_EQ(Location().status(), Status::Running);
    EXPECT_FLOAT_EQ(Location().lastData().latitude, 31.2304f);
    EXPECT_FLOAT_EQ(Location().lastData().longitude, 121.4737f);
    // The timestamp is wall-clock time and not world time, so it is compared with a tolerance of
    // one second.
    EXPECT_NEAR(Location().lastData().timestamp, engine::WallClock::NowSeconds(), 1.0);
    Location().Stop();
    EXPECT_EQ(Location().status(), Status::Stopped);
    EXPECT_FLOAT_EQ(Location().lastData().latitude, 31.2304f);  // the last fix stays
}

TEST_F(LocationServiceTest, StartWhileRunningChangesNothing) {
    Location().Start(10, 10);
    world->RunFor(2.1);
    ASSERT_EQ(Location().status(), Status::Running);
    Location().Start(50, 50);
    EXPECT_EQ(Location().status(), Status::Running);
    // The second Start asked for 50 metres; the 10 of the first still holds, so a running service
    // ignores the new arguments.
    EXPECT_EQ(Location().desiredAccuracyInMeters(), 10.0f);
}

// Failure is reported through the status and not by Start, which goes to Initializing in each
// case. A device that fails does so after its own second, while a disabled or absent one fails
// within 0.05 seconds.
TEST_F(LocationServiceTest, DeviceThatFailsOrIsNotEnabledEndsFailed) {
    struct Case {
        std::optional<PositionDevice> device;
        double seconds;
    };
    const Case cases[] = {
        {PositionDevice{.enabledByUser = true, .secondsToInitialise = 1, .outcome = PositionDevice::Outcome::Failed}, 1.1},
        {PositionDevice{.enabledByUser = false}, 0.05},
        {std::nullopt, 0.05},
    };
    for (const auto& c : cases) {
        // Set before Start so that the provider hands out this case's device.
        device = c.device;
        EXPECT_EQ(Location().isEnabledByUser(), c.device && c.device->enabledByUser);
        Location().Start();
        EXPECT_EQ(Location().status(), Status::Initializing);
        world->RunFor(c.seconds);
        EXPECT_EQ(Location().status(), Status::Failed);
        // A failed service starts again.
        Location().Stop();
    }
}

TEST_F(LocationServiceTest, StatusChangesOnlyInThePollPhase) {
    Location().Start(10, 10);
    // Ends 0.05 seconds before the device is ready, so that the change to Running falls within the
    // six frames recorded below.
    world->RunFor(1.95);
    std::vector<Status> seen;
    auto hook = world->engine().AddFrameHook(engine::FramePhase::Update, [&] { seen.push_back(Location().status()); });
    auto late = world->engine().AddFrameHook(engine::FramePhase::EndOfFrame, [&] { seen.push_back(Location().status()); });
    world->RunFrames(6);
    ASSERT_EQ(seen.size(), 12u);
    // Each frame adds two entries, one from Update and one from EndOfFrame, so entries 0 and 1
    // belong to frame 0. Equal pairs mean that the status did not change between those two phases.
    for (std::size_t i = 0; i < seen.size(); i += 2) EXPECT_EQ(seen[i], seen[i + 1]) << "frame " << i / 2;
    // Shows that the change did take place during the recording; without it, a status that stayed
    // the same would pass too.
    EXPECT_EQ(seen.back(), Status::Running);
}

}  // namespace
