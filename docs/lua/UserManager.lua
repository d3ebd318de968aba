---@meta
-- Generated from the runtime's bindings; do not edit.

---@class UserManager : engine.Behaviour
UserManager = {}

---Connects to the login server; "UserManager"."OnLoginSSConnected", "OnLoginSSClosed", "OnLoginSSError" or "OnLoginSSTimeOut" follows with the attempt number.
---@param serverIP string host name or address
---@param serverPort integer TCP port
function UserManager:ConnectLoginServer(serverIP, serverPort) end

---Sends a body to the login server as a packet with main command 255 and this sub command.
---@param cmd integer sub command, 0 to 65535
---@param body string the packet body bytes
function UserManager:SendBufferToLoginServer(cmd, body) end

---Sends a plain packet (PbHelper.PackCmd); when it cannot be sent, keeps it for ResendLoginData and calls "UserManager"."SendMessageFailed".
---@param buffer string a plain packet
function UserManager:SendToLoginServer(buffer) end

---Sends the packet kept from the last failed send again (it stays kept); nothing when none is kept.
function UserManager:ResendLoginData() end

---Closes the connection to the login server.
function UserManager:Logout() end

---Marks the login connection as being made, so that IsServerNeedReconnect is false meanwhile.
function UserManager:SetLoginSocketConnecting() end

---Whether the login server connection is up.
---@return boolean
function UserManager:IsServerConnected() end

---Whether the login connection is neither up nor being made, so a reconnect is due.
---@return boolean
function UserManager:IsServerNeedReconnect() end

---Always false.
---@return boolean
function UserManager:CheckLoginImmediate() end

---Whether WeChat is installed; false where there is none (no Java side on this platform).
---@return boolean
function UserManager:IsInstalledWeixin() end

---Asks WeChat for authorisation; "UserManager"."OnWxPlatformLoginSuccess"(code) or "OnWxPlatformLoginFail"(message) follows.
function UserManager:LoginWithWeixin() end
