---@meta
-- Generated from the runtime's bindings; do not edit.

---@class PbHelper
PbHelper = {}

---A plain packet as a byte string: PackCmd(subCmd, mainCmd) makes a header-only packet, PackCmd(mainCmd, subCmd, bodyData) one with a body (at most 65527 bytes); commands are whole numbers 0 to 65535.
---@param ... any
---@return any
function PbHelper.PackCmd(...) end
