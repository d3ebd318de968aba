---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.UpdateFile
---@field fileUrl string
---@field localFile string
---@field md5 string
Thistlecombe.UpdateFile = {}
