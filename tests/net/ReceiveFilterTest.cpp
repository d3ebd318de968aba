// The login connection's receive filter, driven by the TCP client engine's framing as it is on a real
// connection: whatever the reads, each whole packet becomes one record of its bytes and 16 zero bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/OneFixedHeaderReceiveFilter.h"
#include "sdk/tcp/ClientError.h"
#include "sdk/tcp/PacketAssembler.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds `reads` one after the other and collects the records and the first error.
struct Framing {
    OneFixedHeaderReceiveFilter filter;
    std::vector<BinaryRequestInfo> records;
    std::error_code error;
    std::string message;
    tcp::PacketAssembler assembler{filter, [this](tcp::BufferStream& packet) {
                                       records.push_back(filter.ResolvePackage(packet));
                                   }};
    void Feed(const std::vector<Bytes>& reads) {
        for (const auto& read : reads)
            if (!error) error = assembler.Feed(read, message);
    }
};

const Bytes kProbe{0x66, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00};                          // main 0, sub 1
const Bytes kTwelve{0x66, 0x00, 0x0C, 0x00, 0xFF, 0x00, 0x03, 0x00, 0xDE, 0xAD, 0xBE, 0xEF};  // 4 body bytes

Bytes WithSpare(const Bytes& packet) {
    Bytes body = packet;
    body.resize(packet.size() + BinaryRequestInfo::SPARE_BYTES, 0);
    return body;
}

}  // namespace

TEST(OneFixedHeaderReceiveFilter, AProbeIsOneRecordOfItsBytesAndSixteenZeros) {
    Framing f;
    f.Feed({kProbe});
    ASSERT_FALSE(f.error) << f.message;
    ASSERT_EQ(f.records.size(), 1u);
    EXPECT_EQ(f.records[0].PacketSize, 8);
    EXPECT_EQ(f.records[0].Body, WithSpare(kProbe));
    EXPECT_EQ(f.records[0].Body.size(), 24u);
    EXPECT_EQ(&f.records[0].Key(), &f.records[0].Body);
}

TEST(OneFixedHeaderReceiveFilter, PacketsComeWholeWhateverTheReads) {
    Bytes joined = kTwelve;
    joined.insert(joined.end(), kProbe.begin(), kProbe.end());
    const struct {
        const char* name;
        std::vector<Bytes> reads;
    } cases[] = {
        {"two packets in one read", {joined}},
        {"split inside the header", {Bytes(joined.begin(), joined.begin() + 2), Bytes(joined.begin() + 2, joined.end())}},
        {"split over three reads",
         {Bytes(joined.begin(), joined.begin() + 5), Bytes(joined.begin() + 5, joined.begin() + 13),
          Bytes(joined.begin() + 13, joined.end())}},
    };
    for (const auto& c : cases) {
        Framing f;
        f.Feed(c.reads);
        ASSERT_FALSE(f.error) << c.name << ": " << f.message;
        ASSERT_EQ(f.records.size(), 2u) << c.name;
        EXPECT_EQ(f.records[0].Body, WithSpare(kTwelve)) << c.name;
        EXPECT_EQ(f.records[1].Body, WithSpare(kProbe)) << c.name;
    }
    // Nothing until the last byte of a packet has arrived.
    Framing partial;
    partial.Feed({Bytes(kTwelve.begin(), kTwelve.end() - 1)});
    EXPECT_TRUE(partial.records.empty());
    partial.Feed({Bytes(kTwelve.end() - 1, kTwelve.end())});
    EXPECT_EQ(partial.records.size(), 1u);
}

TEST(OneFixedHeaderReceiveFilter, ALengthBelowTheInformationBlockBreaksTheStream) {
    for (std::uint8_t size : {0, 3}) {
        Framing f;
        f.Feed({Bytes{0x66, 0x00, size, 0x00, 0x00, 0x00, 0x00, 0x00}});
        EXPECT_EQ(f.error, tcp::ClientError::LengthBelowHeader) << int(size);
        EXPECT_TRUE(f.records.empty());
    }
    // A length of exactly the information block is a packet without a command block.
    Framing four;
    four.Feed({Bytes{0x66, 0x00, 0x04, 0x00}});
    ASSERT_FALSE(four.error) << four.message;
    ASSERT_EQ(four.records.size(), 1u);
    EXPECT_EQ(four.records[0].PacketSize, 4);
}
