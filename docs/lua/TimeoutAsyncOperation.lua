---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TimeoutAsyncOperation
---@field isDone boolean
---@field IsTimeout boolean
---@overload fun(asyncOperation: engine.AsyncOperation, timeout: integer): TimeoutAsyncOperation
TimeoutAsyncOperation = {}

---@param asyncOperation engine.AsyncOperation
---@param timeout integer
---@return TimeoutAsyncOperation
function TimeoutAsyncOperation.New(asyncOperation, timeout) end

---@return boolean
function TimeoutAsyncOperation:IsDone() end
