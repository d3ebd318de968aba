#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/Memory.h"
#include "net/detail/CheckedCopy.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Memory, PolishingAppendsZeroBytes) {
    const Bytes two = {7, 8};
    EXPECT_EQ(Memory::Polishing(two, 3), (Bytes{7, 8, 0, 0, 0}));
    EXPECT_EQ(Memory::Polishing(two, 0), two);
    EXPECT_EQ(Memory::Polishing(two, -1), two);
    EXPECT_EQ(Memory::Polishing({}, 2), (Bytes{0, 0}));
}

TEST(Memory, CopyMemoryCopiesTheRange) {
    const Bytes src = {1, 2, 3, 4};
    Bytes dest(5, 0xEE);
    Memory::CopyMemory(src, 1, dest, 2, 3);
    EXPECT_EQ(dest, (Bytes{0xEE, 0xEE, 2, 3, 4}));
}

struct BadCopy {
    const char* name;
    std::int32_t srcPos, destPos, count;
    const char* reason;  // a part of the failure's description
};

class MemoryBadCopy : public ::testing::TestWithParam<BadCopy> {};

// A range outside either array, or a negative number, copies nothing, does not throw and is described.
TEST_P(MemoryBadCopy, CopiesNothingAndDoesNotThrow) {
    const Bytes src = {1, 2, 3, 4};
    Bytes dest(3, 0xEE);
    const auto& c = GetParam();
    EXPECT_NO_THROW(Memory::CopyMemory(src, c.srcPos, dest, c.destPos, c.count));
    EXPECT_EQ(dest, Bytes(3, 0xEE));
    const auto failure = net::detail::CheckedCopy(src, c.srcPos, dest, c.destPos, c.count);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
    EXPECT_EQ(dest, Bytes(3, 0xEE));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MemoryBadCopy,
    ::testing::Values(BadCopy{"CountLargerThanTheRoomInTheDestination", 0, 0, 4, "destination"},
                      BadCopy{"DestinationIndexPastTheEnd", 0, 4, 0, "destination"},
                      BadCopy{"SourceRangePastTheEnd", 2, 0, 3, "source"},
                      BadCopy{"SourceIndexPastTheEnd", 5, 0, 0, "source"},
                      BadCopy{"NegativeCount", 0, 0, -1, "negative"},
                      BadCopy{"NegativeSourceIndex", -1, 0, 1, "negative"},
                      BadCopy{"NegativeDestinationIndex", 0, -1, 1, "negative"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Memory, CopyOfNothingAtTheVeryEndSucceeds) {
    const Bytes src = {1};
    Bytes dest(2, 0);
    EXPECT_FALSE(net::detail::CheckedCopy(src, 1, dest, 2, 0).has_value());
}

}  // namespace
