-- Events: ordered lists of listeners. The host's looper raises UpdateBeat every frame and LateUpdateBeat
-- after it, both with (deltaTime, unscaledDeltaTime).
--
--   UpdateBeat:Add(self.OnUpdate, self)      -- self:OnUpdate(dt, udt) every frame
--   UpdateBeat:Remove(self.OnUpdate, self)
--   local changed = event("changed")         -- an event of your own; raise it with changed(...)
--
-- Adding or removing listeners while the event is being raised is safe: a listener added then is first
-- called the next time, one removed then is not called again. A failing listener goes to the engine log
-- with its traceback and the others still run.

local host = require("runtime.host")

local xpcall, tostring, type, setmetatable, error = xpcall, tostring, type, setmetatable, error
local traceback, remove = debug.traceback, table.remove

local Event = {}
Event.__index = Event

local function capture(err)
    return { message = tostring(err), traceback = traceback("", 2):sub(2) }
end

local function find(list, func, obj)
    for i = 1, #list do
        local l = list[i]
        if not l.removed and l.func == func and l.obj == obj then return i end
    end
end

-- Adds func as a listener, called as func(obj, ...) when obj is given, else func(...). Adding the same
-- pair again does nothing.
function Event:Add(func, obj)
    if type(func) ~= "function" then
        error(self.name .. ":Add: a function expected, got " .. type(func), 2)
    end
    local list = self._listeners
    if find(list, func, obj) then return end
    list[#list + 1] = { func = func, obj = obj }
end

-- Removes the listener; returns whether it was there.
function Event:Remove(func, obj)
    local list = self._listeners
    local i = find(list, func, obj)
    if not i then return false end
    if self._depth > 0 then
        list[i].removed = true
        self._dirty = true
    else
        remove(list, i)
    end
    return true
end

function Event:Count()
    local n = 0
    for _, l in ipairs(self._listeners) do
        if not l.removed then n = n + 1 end
    end
    return n
end

function Event:Clear()
    if self._depth > 0 then
        for _, l in ipairs(self._listeners) do l.removed = true end
        self._dirty = true
    else
        self._listeners = {}
    end
end

function Event:__call(...)
    local list = self._listeners
    local n = #list
    self._depth = self._depth + 1
    for i = 1, n do
        local l = list[i]
        if not l.removed then
            local ok, err
            if l.obj ~= nil then
                ok, err = xpcall(l.func, capture, l.obj, ...)
            else
                ok, err = xpcall(l.func, capture, ...)
            end
            if not ok then
                if type(err) ~= "table" then err = { message = tostring(err), traceback = "" } end
                host.logException(self.name .. ": " .. err.message, err.traceback)
            end
        end
    end
    self._depth = self._depth - 1
    if self._depth == 0 and self._dirty then
        local kept = {}
        for _, l in ipairs(self._listeners) do
            if not l.removed then kept[#kept + 1] = l end
        end
        self._listeners = kept
        self._dirty = false
    end
end

function Event:__tostring()
    return "event " .. self.name
end

function event(name)
    return setmetatable({ name = name or "event", _listeners = {}, _depth = 0, _dirty = false }, Event)
end

UpdateBeat = event("UpdateBeat")
LateUpdateBeat = event("LateUpdateBeat")

return { event = event, Event = Event }
