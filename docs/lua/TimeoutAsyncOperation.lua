---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TimeoutAsyncOperation
---@field isDone boolean The same as IsDone(), for the scripts' coroutine helpers that poll it.
---@field IsTimeout boolean True when the wait ended because the time ran out, false when the operation finished or the wait goes on.
---@overload fun(asyncOperation: engine.AsyncOperation, timeout: integer): TimeoutAsyncOperation
TimeoutAsyncOperation = {}

---Waits for an engine operation but gives up after a number of whole seconds; a routine yields it, then reads IsTimeout. It never cancels the operation.
---@param asyncOperation engine.AsyncOperation the operation waited on
---@param timeout integer seconds allowed; the wait ends between timeout - 1 and timeout seconds later
---@return TimeoutAsyncOperation
function TimeoutAsyncOperation.New(asyncOperation, timeout) end

---Whether waiting is over: the operation finished (IsTimeout false) or the time ran out (IsTimeout true).
---@return boolean
function TimeoutAsyncOperation:IsDone() end
