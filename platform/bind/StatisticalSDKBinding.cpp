// StatisticalSDK: the analytics interface, which only logs.

#include "platform/StatisticalSDK.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<StatisticalSDK>("StatisticalSDK")
        .StaticMethod("Init", &StatisticalSDK::Init, {"appId", "channel"})
        .Doc("Analytics: logs the start of a session (logging only).",
             {{"appId", "the analytics application id"}, {"channel", "the distribution channel"}})
        .StaticMethod("End", &StatisticalSDK::End)
        .Doc("Analytics: logs the end of the session (logging only).")
        .StaticMethod("SendAccountLogin", &StatisticalSDK::SendAccountLogin, {"accountId", "accountName"})
        .Doc("Analytics: logs an account login (logging only).")
        .StaticMethod("SendAccountLogout", &StatisticalSDK::SendAccountLogout)
        .Doc("Analytics: logs an account logout (logging only).")
        .StaticMethod("SendPurchaseRequest", &StatisticalSDK::SendPurchaseRequest,
                      {"orderId", "productId", "currencyAmount", "currencyType", "diamond", "paymentType"})
        .Doc("Analytics: logs a purchase request (logging only).",
             {{"currencyAmount", "the price"}, {"currencyType", "the currency's code"},
              {"diamond", "in-game currency bought"}, {"paymentType", "how it is paid"}})
        .StaticMethod("SendPurchaseSuccess", &StatisticalSDK::SendPurchaseSuccess, {"orderId"})
        .Doc("Analytics: logs a completed purchase (logging only).")
        .StaticMethod("SendReportError", &StatisticalSDK::SendReportError, {"title", "error"})
        .Doc("Analytics: logs an error report, as the exception capture sends them (logging only).",
             {{"error", "the details"}})
        .StaticMethod("SendReportFeedback", &StatisticalSDK::SendReportFeedback, {"reason", "title", "message"})
        .Doc("Analytics: logs the player's feedback (logging only).", {{"reason", "the kind of feedback"}});
}

const lua::BindingRegistrar registrar{"StatisticalSDK", Bind};

}  // namespace
