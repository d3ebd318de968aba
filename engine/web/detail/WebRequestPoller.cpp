#include "engine/web/detail/WebRequestPoller.h"

#include <optional>
#include <system_error>
#include <thread>

#include "engine/web/WebRequest.h"

namespace engine::detail {

WebRequestPoller::~WebRequestPoller() {
    // Requests that outlive the engine stay not done; the thread stops and cleans up behind them.
    _running.clear();
    _thread.reset();
}

TransferThread& WebRequestPoller::Thread() {
    if (!_thread) _thread = std::make_unique<TransferThread>();
    return *_thread;
}

void WebRequestPoller::Start(WebRequest& request, std::shared_ptr<Transfer> transfer) {
    TransferThread& thread = Thread();
    transfer->id = _nextId++;
    if (!transfer->file.empty()) {
        // Beside the destination, so that the final rename stays on one file system.
        transfer->tempFile = transfer->file;
        transfer->tempFile += "." + std::to_string(transfer->id) + ".partial";
    }
    _running.emplace(transfer->id, &request);
    thread.Submit(std::move(transfer));
}

void WebRequestPoller::Cancel(std::uint64_t id) {
    if (_running.erase(id) && _thread) _thread->Cancel(id);
}

void WebRequestPoller::Poll() {
    if (!_thread) return;
    auto finished = std::move(_held);
    _held.clear();
    for (auto& outcome : _thread->TakeFinished()) finished.push_back(std::move(outcome));
    for (auto& [id, request] : _running) request->Refresh();
    for (auto& outcome : finished) {
        auto it = _running.find(outcome.id);
        if (it == _running.end()) {
            // Cancelled after it ended: nobody takes the body.
            std::error_code ignored;
            if (!outcome.tempFile.empty()) std::filesystem::remove(outcome.tempFile, ignored);
            continue;
        }
        WebRequest* request = it->second;
        _running.erase(it);
        request->Complete(std::move(outcome));
    }
}

std::size_t WebRequestPoller::InFlightCount() const {
    if (!_thread) return 0;
    const std::size_t ended = _held.size() + _thread->FinishedCount();
    return _running.size() > ended ? _running.size() - ended : 0;
}

bool WebRequestPoller::WaitFor(std::uint64_t id, std::chrono::milliseconds limit) {
    if (!_thread || !_running.contains(id)) return false;
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Every outcome of the batch is kept: those of other requests wait for the next Poll, even when
        // the awaited one comes first.
        std::optional<TransferOutcome> awaited;
        for (auto& outcome : _thread->TakeFinished()) {
            if (outcome.id == id) awaited = std::move(outcome);
            else _held.push_back(std::move(outcome));
        }
        if (awaited) {
            WebRequest* request = _running.at(id);
            _running.erase(id);
            request->Complete(std::move(*awaited));
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine::detail
