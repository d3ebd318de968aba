#include "util/TimeoutAsyncOperation.h"

#include <cmath>
#include <stdexcept>

#include "util/TimeUtility.h"

TimeoutAsyncOperation::TimeoutAsyncOperation(std::shared_ptr<engine::AsyncOperation> operation,
                                             std::int32_t timeout)
    : _asyncOperation(std::move(operation)), _Timeout(timeout), _BeginTime(NowWholeSeconds()) {
    if (!_asyncOperation) throw std::invalid_argument("TimeoutAsyncOperation: the operation is null");
}

TimeoutAsyncOperation::TimeoutAsyncOperation(engine::AsyncOperation& operation, std::int32_t timeout)
    : TimeoutAsyncOperation(std::shared_ptr<engine::AsyncOperation>(std::shared_ptr<void>(), &operation),
                            timeout) {}

bool TimeoutAsyncOperation::IsDone() {
    if (_asyncOperation->isDone()) {
        _isTimeout = false;
        return true;
    }
    if (NowWholeSeconds() - _BeginTime < _Timeout) return false;
    _isTimeout = true;
    return true;
}

// Whole seconds toward zero. Kept in 64 bits: a 32-bit value would overflow in 2038 and then never
// time out.
std::int64_t TimeoutAsyncOperation::NowWholeSeconds() {
    return static_cast<std::int64_t>(std::trunc(TimeUtility::GetCurrentTimestamp()));
}
