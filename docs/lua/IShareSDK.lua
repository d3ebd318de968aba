---@meta
-- Generated from the runtime's bindings; do not edit.

---@class IShareSDK
IShareSDK = {}

function IShareSDK:OpenWeixin() end

---@param content string
function IShareSDK:ShareToWeixinTextMessage2Session(content) end

---@param title string
---@param summary string
---@param url string
function IShareSDK:ShareToWeixinMessage(title, summary, url) end

---@param bytes string?
function IShareSDK:ShareImageToWeixinMessage(bytes) end

---@param title string
---@param summary string
---@param url string
function IShareSDK:ShareToWeixinPengyou(title, summary, url) end
