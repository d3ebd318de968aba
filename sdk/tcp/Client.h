#pragma once
// The TCP client engine with a typed receive filter: every package that the filter resolves goes to
// the package handler, on the engine's thread, in arrival order.
//
//   tcp::Client<Record> client;
//   client.Initialize(std::make_shared<MyFilter>(), [](Record r) { ... });
//   client.OnConnected([] { ... });
//   client.ConnectAsync("localhost", 8000);

#include <memory>
#include <stdexcept>
#include <utility>

#include "sdk/tcp/ClientEngine.h"
#include "sdk/tcp/FixedHeaderReceiveFilter.h"

namespace tcp {

template <typename TPackageInfo>
class Client : public ClientEngine {
public:
    using PackageHandler = std::function<void(TPackageInfo)>;

    // Takes effect from the next connection. Throws std::invalid_argument for a null filter.
    void Initialize(std::shared_ptr<FixedHeaderReceiveFilter<TPackageInfo>> filter, PackageHandler handler) {
        if (!filter) throw std::invalid_argument("tcp::Client::Initialize needs a receive filter");
        auto resolve = [filter, handler = std::move(handler)](BufferStream& packet) {
            TPackageInfo package = filter->ResolvePackage(packet);
            if (handler) handler(std::move(package));
        };
        SetReceiver(filter, std::move(resolve));
    }
};

}  // namespace tcp
