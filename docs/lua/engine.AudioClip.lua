---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AudioClip : engine.Object
---@field length number The clip's length in seconds.
---@field channels integer How many channels the clip has.
---@field frequency integer The clip's sample rate in hertz.
---@field samples number The clip's length in samples per channel.
engine.AudioClip = {}
