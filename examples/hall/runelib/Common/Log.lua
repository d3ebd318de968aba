-- Small shared helpers of the demo hall, packed into the "runelib" script bundle.
local Log = {}

function Log.Info(fmt, ...)
    print(string.format("[hall] " .. fmt, ...))
    io.stdout:flush()
end

return Log
