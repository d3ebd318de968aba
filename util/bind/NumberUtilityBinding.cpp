// NumberUtility: large numbers as short texts.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/NumberUtility.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<NumberUtility>("NumberUtility")
        .StaticProperty("ONE_THOUSAND", [] { return static_cast<double>(NumberUtility::ONE_THOUSAND); })
        .StaticProperty("TEN_THOUSAND", [] { return static_cast<double>(NumberUtility::TEN_THOUSAND); })
        .StaticProperty("ONE_MILLION", [] { return static_cast<double>(NumberUtility::ONE_MILLION); })
        .StaticProperty("HUNDRED_MILLION", [] { return static_cast<double>(NumberUtility::HUNDRED_MILLION); })
        .StaticMethod("LargeNumberToString", &NumberUtility::LargeNumberToString, {"num"})
        .StaticMethod("LargeNumberToCommaString", &NumberUtility::LargeNumberToCommaString, {"num", "cutLen"});
}

const lua::BindingRegistrar registrar{"NumberUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
