---@meta
-- Generated from the runtime's bindings; do not edit.

---@class StatisticalSDK
StatisticalSDK = {}

---Analytics: logs the start of a session (logging only).
---@param appId string the analytics application id
---@param channel string the distribution channel
function StatisticalSDK.Init(appId, channel) end

---Analytics: logs the end of the session (logging only).
function StatisticalSDK.End() end

---Analytics: logs an account login (logging only).
---@param accountId string
---@param accountName string
function StatisticalSDK.SendAccountLogin(accountId, accountName) end

---Analytics: logs an account logout (logging only).
function StatisticalSDK.SendAccountLogout() end

---Analytics: logs a purchase request (logging only).
---@param orderId string
---@param productId string
---@param currencyAmount number the price
---@param currencyType string the currency's code
---@param diamond integer in-game currency bought
---@param paymentType string how it is paid
function StatisticalSDK.SendPurchaseRequest(orderId, productId, currencyAmount, currencyType, diamond, paymentType) end

---Analytics: logs a completed purchase (logging only).
---@param orderId string
function StatisticalSDK.SendPurchaseSuccess(orderId) end

---Analytics: logs an error report, as the exception capture sends them (logging only).
---@param title string
---@param error string the details
function StatisticalSDK.SendReportError(title, error) end

---Analytics: logs the player's feedback (logging only).
---@param reason string the kind of feedback
---@param title string
---@param message string
function StatisticalSDK.SendReportFeedback(reason, title, message) end
