#pragma once
// The thread that runs an engine's web transfers: one libcurl multi handle (connections, DNS answers
// and TLS sessions reused across requests) and the jar reader. The main thread hands transfers in and
// takes the finished ones out; a lock is held only to move them. Internal to the engine.

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/detail/Transfer.h"
#include "engine/web/detail/TransferOutcome.h"

namespace engine::detail {

class TransferThread {
public:
    TransferThread();
    // Stops the thread, abandoning every transfer; temporary files of unfinished and undelivered
    // transfers are removed.
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Safe from any thread.
    void Submit(std::shared_ptr<Transfer> transfer);
    // Abandons the transfer (nothing is delivered for it unless it had ended already).
    void Cancel(std::uint64_t id);
    // The transfers that ended since the last call, in the order they ended.
    std::vector<TransferOutcome> TakeFinished();
    // How many ended transfers wait to be taken.
    std::size_t FinishedCount();

private:
    class Loop;
    void Run();

    std::unique_ptr<Loop> _loop;  // used by the transfer thread only, except its wake-up
    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _incoming;
    std::vector<std::uint64_t> _cancelled;
    std::vector<TransferOutcome> _finished;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine::detail
