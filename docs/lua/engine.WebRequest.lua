---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.WebRequest : engine.AsyncOperation
---@field url string The request's URL.
---@field method string "GET" or "POST".
---@field result engine.WebRequest.Result How the request ended (engine.WebRequest.Result); InProgress until it is done.
---@field isError boolean Whether the request ended without success.
---@field error string The reason the request failed, or empty.
---@field responseCode number The HTTP status of the answer; 0 before one has come.
---@field downloadedBytes number Bytes of the body received so far.
---@field text string The body as text.
---@field bytes string The body as a byte string.
engine.WebRequest = {}

---A GET request for an http, https, file:// or jar:file://...!/entry URL, not sent yet; raises an error for a URL that is not absolute.
---@param url string absolute URL
---@return engine.WebRequest
function engine.WebRequest.Get(url) end

---A POST of the body to an http(s) URL with that Content-Type, not sent yet.
---
---`Post(url: string, body: string): engine.WebRequest`: A POST of the body to an http(s) URL as a form (application/x-www-form-urlencoded), not sent yet. `body`: the bytes sent.
---@param url string
---@param body string the bytes sent
---@param contentType string the Content-Type header's value
---@return engine.WebRequest
---@overload fun(url: string, body: string): engine.WebRequest
function engine.WebRequest.Post(url, body, contentType) end

---Sends this header with the request; raises an error for a bad name or value, or once sent.
---@param name string
---@param value string
function engine.WebRequest:SetRequestHeader(name, value) end

---Starts the transfer; wait for it with coroutine.www(request) or by polling isDone.
function engine.WebRequest:Send() end

---Cancels a running transfer and releases the request.
function engine.WebRequest:Dispose() end

---The body decoded as a picture, a new texture; raises an error when the request has not succeeded or the body is no picture.
---@return engine.Texture2D
function engine.WebRequest:GetTexture() end
