---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.SleepTimeout
engine.SleepTimeout = {
    NeverSleep = -1,
    SystemSetting = -2,
}
