---@meta
-- Generated from the runtime's bindings; do not edit.

---@class StatisticalSDK
StatisticalSDK = {}

---@param appId string
---@param channel string
function StatisticalSDK.Init(appId, channel) end

function StatisticalSDK.End() end

---@param accountId string
---@param accountName string
function StatisticalSDK.SendAccountLogin(accountId, accountName) end

function StatisticalSDK.SendAccountLogout() end

---@param orderId string
---@param productId string
---@param currencyAmount number
---@param currencyType string
---@param diamond integer
---@param paymentType string
function StatisticalSDK.SendPurchaseRequest(orderId, productId, currencyAmount, currencyType, diamond, paymentType) end

---@param orderId string
function StatisticalSDK.SendPurchaseSuccess(orderId) end

---@param title string
---@param error string
function StatisticalSDK.SendReportError(title, error) end

---@param reason string
---@param title string
---@param message string
function StatisticalSDK.SendReportFeedback(reason, title, message) end
