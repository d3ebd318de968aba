---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.RuntimePlatform
engine.RuntimePlatform = {
    LinuxPlayer = 0,
    LinuxEditor = 1,
    Android = 2,
    IPhonePlayer = 3,
    WindowsPlayer = 4,
    WindowsEditor = 5,
    OSXPlayer = 6,
    OSXEditor = 7,
}
