#include "platform/StatisticalSDK.h"

#include <charconv>

#include "log/OneLog.h"

void StatisticalSDK::Init(const std::string& appId, const std::string& channel) {
    OneLog::Debug(InitLine(appId, channel));
}

void StatisticalSDK::End() {}

void StatisticalSDK::SendAccountLogin(const std::string& accountId, const std::string& accountName) {
    OneLog::Debug(AccountLoginLine(accountId, accountName));
}

void StatisticalSDK::SendAccountLogout() { OneLog::Debug(AccountLogoutLine()); }

void StatisticalSDK::SendPurchaseRequest(const std::string& orderId, const std::string& productId, float currencyAmount,
                                         const std::string& currencyType, std::int32_t, const std::string&) {
    OneLog::Debug(PurchaseRequestLine(orderId, productId, currencyAmount, currencyType));
}

void StatisticalSDK::SendPurchaseSuccess(const std::string& orderId) { OneLog::Debug(PurchaseSuccessLine(orderId)); }

void StatisticalSDK::SendReportError(const std::string& title, const std::string& error) {
    OneLog::Debug(ReportErrorLine(title, error));
}

void StatisticalSDK::SendReportFeedback(const std::string&, const std::string& title, const std::string& message) {
    OneLog::Debug(ReportFeedbackLine(title, message));
}

std::string StatisticalSDK::InitLine(const std::string& appId, const std::string& channel) {
    return "StatisticalSDK appId : " + appId + " channel : " + channel;
}

std::string StatisticalSDK::AccountLoginLine(const std::string& accountId, const std::string& accountName) {
    return "StatisticalSDK accountId : " + accountId + " accountName : " + accountName;
}

std::string StatisticalSDK::AccountLogoutLine() { return "StatisticalSDK Logout"; }

std::string StatisticalSDK::PurchaseRequestLine(const std::string& orderId, const std::string& productId,
                                                float currencyAmount, const std::string& currencyType) {
    return "StatisticalSDK orderId : " + orderId + " productId : " + productId +
           " currencyAmount : " + ShortestDecimal(currencyAmount) + " currencyType : " + currencyType;
}

std::string StatisticalSDK::PurchaseSuccessLine(const std::string& orderId) {
    return "StatisticalSDK orderId : " + orderId;
}

std::string StatisticalSDK::ReportErrorLine(const std::string& title, const std::string& error) {
    return "SendReportError title  : " + title + " error : " + error;
}

std::string StatisticalSDK::ReportFeedbackLine(const std::string& title, const std::string& message) {
    return "SendReportReportFeedback title  : " + title + " message : " + message;
}

std::string StatisticalSDK::ShortestDecimal(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
