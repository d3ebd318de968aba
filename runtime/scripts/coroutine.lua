-- Coroutine helpers whose waits the host runs (lua::RoutineRunner, on engine routines):
--
--   local co = coroutine.start(f, ...)   -- runs f in a new coroutine up to its first wait
--   coroutine.wait(seconds)              -- resumes after that much game time
--   coroutine.step([frames])             -- resumes after that many frames (1)
--   coroutine.www(request)               -- resumes once request.isDone is true (checked once a frame)
--   coroutine.stop(co)                   -- cancels co's pending wait; co is not resumed again
--
-- Waits are made from inside the coroutine. An error raised after a wait goes to the engine log with
-- its traceback; one raised before the first wait is raised by coroutine.start.

local host = require("runtime.host")

local create, resume, running, yield = coroutine.create, coroutine.resume, coroutine.running, coroutine.yield
local traceback, tostring, error = debug.traceback, tostring, error

function coroutine.start(f, ...)
    local co = create(f)
    local ok, err = resume(co, ...)
    if not ok then error(traceback(co, tostring(err)), 0) end
    return co
end

local function current(co, what)
    co = co or running()
    if not co then error("coroutine." .. what .. " must be called inside a coroutine", 3) end
    return co
end

function coroutine.wait(seconds, co, ...)
    co = current(co, "wait")
    host.wait(co, seconds)
    return yield(...)
end

function coroutine.step(frames, co, ...)
    co = current(co, "step")
    host.step(co, frames or 1)
    return yield(...)
end

function coroutine.www(request, co)
    co = current(co, "www")
    while not request.isDone do
        coroutine.step(1, co)
    end
    return request
end

function coroutine.stop(co)
    if co then host.stop(co) end
end

return coroutine
