#pragma once
// A receive filter for packets that open with a fixed-size header holding the body length. The engine
// collects HeaderSize() bytes, asks GetBodyLengthFromHeader how many follow, collects them and calls
// ResolvePackage with a stream at the packet's first header byte holding exactly the packet; then it
// starts again with the next header. Both run on the engine's thread, one packet at a time.

#include "sdk/tcp/ReceiveFilterBase.h"

namespace tcp {

template <typename TPackageInfo>
class FixedHeaderReceiveFilter : public ReceiveFilterBase {
public:
    using PackageInfo = TPackageInfo;
    using ReceiveFilterBase::ReceiveFilterBase;

    // The package made of one whole packet (header and body).
    virtual TPackageInfo ResolvePackage(BufferStream& bufferStream) = 0;
};

}  // namespace tcp
