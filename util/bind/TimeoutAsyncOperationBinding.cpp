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
        .Doc("Waits for an engine operation but gives up after a number of whole seconds; a routine yields it, "
             "then reads IsTimeout. It never cancels the operation.",
             {{"asyncOperation", "the operation waited on"},
              {"timeout", "seconds allowed; the wait ends between timeout - 1 and timeout seconds later"}})
        .Method("IsDone", &TimeoutAsyncOperation::IsDone)
        .Doc("Whether waiting is over: the operation finished (IsTimeout false) or the time ran out (IsTimeout "
             "true).")
        // The scripts' coroutine helpers poll isDone.
        .Property("isDone", [](const TimeoutAsyncOperation& t) { return const_cast<TimeoutAsyncOperation&>(t).IsDone(); })
        .Doc("The same as IsDone(), for the scripts' coroutine helpers that poll it.")
        .Property("IsTimeout", &TimeoutAsyncOperation::IsTimeout)
        .Doc("True when the wait ended because the time ran out, false when the operation finished or the wait "
             "goes on.");
}

const lua::BindingRegistrar registrar{"TimeoutAsyncOperation", Bind};

}  // namespace

}  // namespace Thistlecombe
