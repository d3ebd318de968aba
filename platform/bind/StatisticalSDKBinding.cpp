// StatisticalSDK: the analytics interface, which only logs.

#include "platform/StatisticalSDK.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<StatisticalSDK>("StatisticalSDK")
        .StaticMethod("Init", &StatisticalSDK::Init, {"appId", "channel"})
        .StaticMethod("End", &StatisticalSDK::End)
        .StaticMethod("SendAccountLogin", &StatisticalSDK::SendAccountLogin, {"accountId", "accountName"})
        .StaticMethod("SendAccountLogout", &StatisticalSDK::SendAccountLogout)
        .StaticMethod("SendPurchaseRequest", &StatisticalSDK::SendPurchaseRequest,
                      {"orderId", "productId", "currencyAmount", "currencyType", "diamond", "paymentType"})
        .StaticMethod("SendPurchaseSuccess", &StatisticalSDK::SendPurchaseSuccess, {"orderId"})
        .StaticMethod("SendReportError", &StatisticalSDK::SendReportError, {"title", "error"})
        .StaticMethod("SendReportFeedback", &StatisticalSDK::SendReportFeedback, {"reason", "title", "message"});
}

const lua::BindingRegistrar registrar{"StatisticalSDK", Bind};

}  // namespace
