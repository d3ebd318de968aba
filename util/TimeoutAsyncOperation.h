#pragma once
// Lets a frame-resumed routine wait for an engine asynchronous operation but give up after a number of
// whole seconds: the routine awaits the wrapper (it has keepWaiting()), then reads IsTimeout() to learn
// whether the operation finished or the time ran out. The wrapper never cancels the operation.
//
// Both the start and each check read TimeUtility::GetCurrentTimestamp() cut to whole seconds, so a
// timeout of N seconds ends between N - 1 and N seconds after construction.

#include <cstdint>
#include <memory>

#include "engine/core/AsyncOperation.h"

class TimeoutAsyncOperation {
public:
    // Shares ownership of the operation. Throws std::invalid_argument for a null operation.
    TimeoutAsyncOperation(std::shared_ptr<engine::AsyncOperation> operation, std::int32_t timeout);
    // Does not own the operation: the caller keeps it alive while the wrapper is used.
    TimeoutAsyncOperation(engine::AsyncOperation& operation, std::int32_t timeout);

    // Whether waiting is over: the operation is done (IsTimeout false) or the time has run out (IsTimeout
    // true). The operation is checked first, so one that completes at the deadline counts as finished.
    bool IsDone();
    bool IsTimeout() const { return _isTimeout; }

    // The awaitable and enumerator protocols of frame-resumed routines: true means keep waiting.
    bool keepWaiting() { return !IsDone(); }
    bool MoveNext() { return !IsDone(); }
    std::nullptr_t Current() const { return nullptr; }
    void Reset() {}

    engine::AsyncOperation& AsyncOperation() const { return *_asyncOperation; }
    std::int32_t Timeout() const { return _Timeout; }
    std::int64_t BeginTime() const { return _BeginTime; }

private:
    static std::int64_t NowWholeSeconds();

    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    std::int32_t _Timeout;
    std::int64_t _BeginTime;
    bool _isTimeout = false;
};
