// NumberUtility: large numbers as short texts.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/NumberUtility.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<NumberUtility>("NumberUtility")
        .StaticProperty("ONE_THOUSAND", [] { return static_cast<double>(NumberUtility::ONE_THOUSAND); })
        .Doc("1000.")
        .StaticProperty("TEN_THOUSAND", [] { return static_cast<double>(NumberUtility::TEN_THOUSAND); })
        .Doc("10000, the unit 万.")
        .StaticProperty("ONE_MILLION", [] { return static_cast<double>(NumberUtility::ONE_MILLION); })
        .Doc("1000000.")
        .StaticProperty("HUNDRED_MILLION", [] { return static_cast<double>(NumberUtility::HUNDRED_MILLION); })
        .Doc("100000000, the unit 亿.")
        .StaticMethod("LargeNumberToString", &NumberUtility::LargeNumberToString, {"num"})
        .Doc("A short Chinese text of an amount: up to 9999 as it is, then with one decimal of 万 (\"12.3万\") or "
             "two of 亿 (\"1.23亿\"), truncated; \"-\" before a negative amount.")
        .StaticMethod("LargeNumberToCommaString", &NumberUtility::LargeNumberToCommaString, {"num", "cutLen"})
        .Doc("The digits of an amount with \",\" between groups counted from the right (\"1,234,567\"); \"-\" "
             "before a negative amount.",
             {{"cutLen", "digits in a group, at least 1"}});
}

const lua::BindingRegistrar registrar{"NumberUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
