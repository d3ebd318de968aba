#pragma once
// The analytics interface. It only logs: each operation hands one line to the logging facade OneLog
// (whose output is switched off) and does nothing else. The lines are built by the *Line functions,
// which is what the tests read. The exception capture reports through SendReportError, from any
// thread; every operation is safe from any thread.

#include <cstdint>
#include <string>

class StatisticalSDK {
public:
    StatisticalSDK() = delete;

    static void Init(const std::string& appId, const std::string& channel);
    static void End();
    static void SendAccountLogin(const std::string& accountId, const std::string& accountName);
    static void SendAccountLogout();
    static void SendPurchaseRequest(const std::string& orderId, const std::string& productId, float currencyAmount,
                                    const std::string& currencyType, std::int32_t diamond, const std::string& paymentType);
    static void SendPurchaseSuccess(const std::string& orderId);
    static void SendReportError(const std::string& title, const std::string& error);
    static void SendReportFeedback(const std::string& reason, const std::string& title, const std::string& message);

    // The lines the operations log.
    static std::string InitLine(const std::string& appId, const std::string& channel);
    static std::string AccountLoginLine(const std::string& accountId, const std::string& accountName);
    static std::string AccountLogoutLine();
    // The amount in the shortest decimal form that reads back as the same float (0.1, 12.5, 3).
    static std::string PurchaseRequestLine(const std::string& orderId, const std::string& productId,
                                           float currencyAmount, const std::string& currencyType);
    static std::string PurchaseSuccessLine(const std::string& orderId);
    static std::string ReportErrorLine(const std::string& title, const std::string& error);
    static std::string ReportFeedbackLine(const std::string& title, const std::string& message);
    // `value` as the shortest decimal text that converts back to the same float.
    static std::string ShortestDecimal(float value);
};
