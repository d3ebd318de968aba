-- Calls into host objects that may not have every method yet: a method that is not there is one
-- logged line and a false result, a failing call is logged with its message, neither stops the hall.
local Log = require("Common.Log")

local Guard = {}

-- The function `name` of `object` (a host object or class table), or nil after a logged line.
function Guard.Method(object, owner, name)
    if object == nil then
        Log.Info("%s is not available; %s skipped", owner, name)
        return nil
    end
    local ok, fn = pcall(function() return object[name] end)
    if ok and type(fn) == "function" then return fn end
    Log.Info("%s.%s is not available in this host; skipped", owner, name)
    return nil
end

-- object:name(...) through Guard.Method and pcall: true and the results, or false.
function Guard.Call(object, owner, name, ...)
    local fn = Guard.Method(object, owner, name)
    if not fn then return false end
    return Guard.Returned(owner, name, { pcall(fn, object, ...) })
end

-- Class.name(...) of a static host function through Guard.Method and pcall: true and the results,
-- or false.
function Guard.Static(class, owner, name, ...)
    local fn = Guard.Method(class, owner, name)
    if not fn then return false end
    return Guard.Returned(owner, name, { pcall(fn, ...) })
end

-- What a pcall of owner.name gave (`results`): true and the results, or false after a logged line.
function Guard.Returned(owner, name, results)
    if not results[1] then
        Log.Info("%s.%s failed: %s", owner, name, tostring(results[2]))
        return false
    end
    return unpack(results)
end

-- The service that LuaHelper's accessor `getter` returns, or nil after a logged line.
function Guard.Service(getter)
    local fn = Guard.Method(Thistlecombe.LuaHelper, "LuaHelper", getter)
    if not fn then return nil end
    local ok, service = pcall(fn)
    if not ok or service == nil then
        Log.Info("LuaHelper.%s gave no service%s", getter, ok and "" or (": " .. tostring(service)))
        return nil
    end
    return service
end

-- Element `i` (1 for the first) of an array the host handed over, whether it counts from 1 or 0.
function Guard.Element(array, i)
    if type(array) ~= "table" and type(array) ~= "userdata" then return nil end
    local ok, value = pcall(function()
        if array[1] ~= nil or array[0] == nil then return array[i] end
        return array[i - 1]
    end)
    return ok and value or nil
end

return Guard
