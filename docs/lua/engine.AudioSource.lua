---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AudioSource : engine.Behaviour
---@field clip engine.AudioClip The clip the source plays, or nil; setting another one stops the source.
---@field volume number Loudness, 0 to 1; a value outside is clamped.
---@field loop boolean Whether a play starts over at the clip's end.
---@field playOnAwake boolean Whether the source plays its clip whenever it becomes active and enabled.
---@field isPlaying boolean Whether the source is sounding now: played, not stopped, paused or at its end.
---@field isPaused boolean Whether a play is paused (UnPause goes on from there).
---@field time number Seconds into the clip of the current play; 0 when stopped or ended.
engine.AudioSource = {}

---Plays the clip from its start, on the mixer's real clock; nothing without a clip or while inactive or disabled.
function engine.AudioSource:Play() end

---Stops the play.
function engine.AudioSource:Stop() end

---Pauses the play where it is.
function engine.AudioSource:Pause() end

---Goes on with a paused play.
function engine.AudioSource:UnPause() end

---Plays a clip once on a new object at a position, destroyed when the clip has ended; returns its source, nil for no clip.
---
---`PlayClipAtPoint(clip: engine.AudioClip, position: engine.Vector3, volume: number): engine.AudioSource`: Plays a clip once at a volume on a new object at a position, destroyed when the clip has ended; returns its source. `volume`: 0 to 1.
---@param clip engine.AudioClip
---@param position engine.Vector3
---@return engine.AudioSource
---@overload fun(clip: engine.AudioClip, position: engine.Vector3, volume: number): engine.AudioSource
function engine.AudioSource.PlayClipAtPoint(clip, position) end
