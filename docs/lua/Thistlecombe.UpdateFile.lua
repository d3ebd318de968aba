---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.UpdateFile
---@field fileUrl string The address the file is downloaded from.
---@field localFile string The path in the data folder the file is written to.
---@field md5 string The MD5 digest the manifest gives for the file, in lower-case hexadecimal.
Thistlecombe.UpdateFile = {}
