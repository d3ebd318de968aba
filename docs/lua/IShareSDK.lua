---@meta
-- Generated from the runtime's bindings; do not edit.

---@class IShareSDK
IShareSDK = {}

---Opens the WeChat app.
function IShareSDK:OpenWeixin() end

---Shares a text into a WeChat chat.
---@param content string
function IShareSDK:ShareToWeixinTextMessage2Session(content) end

---Shares a link card into a WeChat chat; "UserManager"."OnWXShareSuccess" tells the outcome.
---@param title string card title
---@param summary string card summary
---@param url string link address
function IShareSDK:ShareToWeixinMessage(title, summary, url) end

---Shares a picture into a WeChat chat.
---@param bytes string? the encoded picture file (a PNG, say); nil counts as no bytes
function IShareSDK:ShareImageToWeixinMessage(bytes) end

---Shares a link card onto the WeChat timeline.
---@param title string card title
---@param summary string card summary
---@param url string link address
function IShareSDK:ShareToWeixinPengyou(title, summary, url) end
