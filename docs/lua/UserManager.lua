---@meta
-- Generated from the runtime's bindings; do not edit.

---@class UserManager : engine.Behaviour
UserManager = {}

---@param serverIP string
---@param serverPort integer
function UserManager:ConnectLoginServer(serverIP, serverPort) end

---@param cmd integer
---@param body string
function UserManager:SendBufferToLoginServer(cmd, body) end

---@param buffer string
function UserManager:SendToLoginServer(buffer) end

function UserManager:ResendLoginData() end

function UserManager:Logout() end

function UserManager:SetLoginSocketConnecting() end

---@return boolean
function UserManager:IsServerConnected() end

---@return boolean
function UserManager:IsServerNeedReconnect() end

---@return boolean
function UserManager:CheckLoginImmediate() end

---@return boolean
function UserManager:IsInstalledWeixin() end

function UserManager:LoginWithWeixin() end
