// TimeoutAsyncOperation: an asynchronous request with a time limit.

#include "engine/core/AsyncOperation.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/TimeoutAsyncOperation.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<TimeoutAsyncOperation>("TimeoutAsyncOperation")
        .Constructor<std::shared_ptr<engine::AsyncOperation>, std::int32_t>({"asyncOperation", "timeout"})
        .Method("IsDone", &TimeoutAsyncOperation::IsDone)
        // The scripts' coroutine helpers poll isDone.
        .Property("isDone", [](const TimeoutAsyncOperation& t) { return const_cast<TimeoutAsyncOperation&>(t).IsDone(); })
        .Property("IsTimeout", &TimeoutAsyncOperation::IsTimeout);
}

const lua::BindingRegistrar registrar{"TimeoutAsyncOperation", Bind};

}  // namespace

}  // namespace Thistlecombe
