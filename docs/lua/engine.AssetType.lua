---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.AssetType
engine.AssetType = {
    Text = 0,
    Prefab = 1,
    Sprite = 2,
    Texture = 3,
    Audio = 4,
    Manifest = 5,
    Controller = 6,
}
