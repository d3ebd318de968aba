#pragma once
// The main-thread side of an engine's web requests: starts the transfer thread with the first request,
// and in the web-request phase of each frame copies the progress of running requests and completes
// the ones whose transfer ended. Owned by the engine. Internal to the engine; main thread only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/web/detail/TransferThread.h"

namespace engine {
class WebRequest;
}

namespace engine::detail {

class WebRequestPoller {
public:
    WebRequestPoller() = default;
    ~WebRequestPoller();
    WebRequestPoller(const WebRequestPoller&) = delete;
    WebRequestPoller& operator=(const WebRequestPoller&) = delete;

    // Hands the transfer of `request` to the thread.
    void Start(WebRequest& request, std::shared_ptr<Transfer> transfer);
    // Forgets the request and abandons its transfer.
    void Cancel(std::uint64_t id);
    // The web-request phase.
    void Poll();
    // Blocks until the transfer `id` has ended and completes that request alone, or returns false
    // after `limit`. Transfers of other requests that end meanwhile are kept for the next Poll, so
    // they still complete in a frame's web-request phase. Main thread.
    bool WaitFor(std::uint64_t id, std::chrono::milliseconds limit);
    // Requests started and not completed yet.
    std::size_t RunningCount() const { return _running.size(); }
    // Of those, the ones whose transfer has not ended yet.
    std::size_t InFlightCount() const;

private:
    TransferThread& Thread();

    std::unique_ptr<TransferThread> _thread;
    std::unordered_map<std::uint64_t, WebRequest*> _running;
    std::vector<TransferOutcome> _held;  // ended while WaitFor waited for another request
    std::uint64_t _nextId = 1;
};

}  // namespace engine::detail
