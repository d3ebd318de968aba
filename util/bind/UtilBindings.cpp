// Script bindings of the general utilities: time and number texts, string, digest and cipher helpers,
// and the time limit for asynchronous operations.

#include <stdexcept>

#include "engine/AsyncOperation.h"
#include "runtime/Binder.h"
#include "script/HostBindings.h"
#include "util/DateTime.h"
#include "util/NumberUtility.h"
#include "util/StringUtility.h"
#include "util/TimeSpan.h"
#include "util/TimeUtility.h"
#include "util/TimeoutAsyncOperation.h"

namespace Thistlecombe {

namespace {

ParamValue ToParam(const lua::Value& value) {
    switch (value.type()) {
        case lua::Value::Type::Nil: return ParamValue();
        case lua::Value::Type::Boolean: return ParamValue(value.AsBool());
        case lua::Value::Type::Integer: return ParamValue(value.AsInteger());
        case lua::Value::Type::Number: return ParamValue(value.AsNumber());
        case lua::Value::Type::String:
        case lua::Value::Type::Bytes: return ParamValue(value.AsString());
        default: return ParamValue(value.ToString());
    }
}

std::string GetSign(const std::optional<std::map<std::string, lua::Value>>& params, const std::string& secret) {
    if (!params) throw std::invalid_argument("GetSign: paramsDic is nil");
    std::map<std::string, ParamValue> converted;
    for (const auto& [name, value] : *params) converted.emplace(name, ToParam(value));
    return StringUtility::GetSign(converted, secret);
}

std::map<std::string, std::string> ParseQueryString(const std::string& url) {
    std::map<std::string, std::string> result;
    for (auto& [name, value] : StringUtility::ParseQueryString(url)) result.emplace(std::move(name), std::move(value));
    return result;
}

void BindTime(lua::Binder& b) {
    b.ValueType<DateTime>("DateTime")
        .Field("year", &DateTime::year)
        .Field("month", &DateTime::month)
        .Field("day", &DateTime::day)
        .Field("hour", &DateTime::hour)
        .Field("minute", &DateTime::minute)
        .Field("second", &DateTime::second)
        .Field("millisecond", &DateTime::millisecond)
        .Field("dayOfWeek", &DateTime::dayOfWeek)
        .Field("dayOfYear", &DateTime::dayOfYear)
        .Field("isLocal", &DateTime::isLocal)
        .Property("ticks", [](const DateTime& d) { return static_cast<double>(d.ticks); })
        .Method("ToString", &DateTime::ToString);
    b.ValueType<TimeSpan>("TimeSpan")
        .Property("totalSeconds", [](const TimeSpan& t) { return static_cast<double>(t.totalSeconds); })
        .Property("days", [](const TimeSpan& t) { return static_cast<double>(t.days); })
        .Field("hours", &TimeSpan::hours)
        .Field("minutes", &TimeSpan::minutes)
        .Field("seconds", &TimeSpan::seconds);
    b.Class<TimeUtility>("TimeUtility")
        .StaticMethod("GetCurrentTimestamp", &TimeUtility::GetCurrentTimestamp)
        .StaticMethod("GetCurrentTimestampMS", &TimeUtility::GetCurrentTimestampMS)
        .StaticMethod("GetDays", &TimeUtility::GetDays, {"second"})
        .StaticMethod("GetTimeSpan", &TimeUtility::GetTimeSpan, {"second"})
        .StaticMethod("Second2FormatDMY", &TimeUtility::Second2FormatDMY, {"second"})
        .StaticMethod("getDifftimeFromTimestamp", &TimeUtility::getDifftimeFromTimestamp, {"time"})
        .StaticMethod("GetStringFromTime", &TimeUtility::GetStringFromTime, {"time"})
        .StaticMethod("GetYMDStringFromTime", &TimeUtility::GetYMDStringFromTime, {"time"})
        .StaticMethod("GetDateTimeFromTime", &TimeUtility::GetDateTimeFromTime, {"time"})
        .StaticMethod("GetDateTime", &TimeUtility::GetDateTime, {"timeStamp"})
        .StaticMethod("GetTimeFromString", &TimeUtility::GetTimeFromString, {"time"})
        .StaticMethod("GetDateYMDHMS", &TimeUtility::GetDateYMDHMS)
        .StaticMethod("GetHoursMinsTime", &TimeUtility::GetHoursMinsTime)
        .StaticMethod("GetCurrentDayOfYear", &TimeUtility::GetCurrentDayOfYear)
        .StaticMethod("DayOfYear", &TimeUtility::DayOfYear, {"year", "month", "day"})
        .StaticMethod("STD", &TimeUtility::STD, {"seconds"})
        .StaticMethod("STD_Number", &TimeUtility::STD_Number, {"seconds"});
    b.Class<NumberUtility>("NumberUtility")
        .StaticProperty("ONE_THOUSAND", [] { return static_cast<double>(NumberUtility::ONE_THOUSAND); })
        .StaticProperty("TEN_THOUSAND", [] { return static_cast<double>(NumberUtility::TEN_THOUSAND); })
        .StaticProperty("ONE_MILLION", [] { return static_cast<double>(NumberUtility::ONE_MILLION); })
        .StaticProperty("HUNDRED_MILLION", [] { return static_cast<double>(NumberUtility::HUNDRED_MILLION); })
        .StaticMethod("LargeNumberToString", &NumberUtility::LargeNumberToString, {"num"})
        .StaticMethod("LargeNumberToCommaString", &NumberUtility::LargeNumberToCommaString, {"num", "cutLen"});
}

void BindStrings(lua::Binder& b) {
    b.Class<StringUtility>("StringUtility")
        .StaticMethod("ParseQueryString", ParseQueryString, {"url"})
        .StaticMethod("GetMd5Value", static_cast<std::string (*)(const std::string&)>(&StringUtility::GetMd5Value), {"input"})
        .StaticMethod("GetMd5Value",
                      static_cast<std::string (*)(const std::string&, std::int32_t, std::int32_t)>(&StringUtility::GetMd5Value),
                      {"origin", "offset", "count"})
        .StaticMethod("GetFileMd5", &StringUtility::GetFileMd5, {"file"})
        .StaticMethod("GetSign", GetSign, {"paramsDic", "AppSecret"})
        .StaticMethod("IsMatch", &StringUtility::IsMatch, {"inputStr", "patternStr"})
        .StaticMethod("AesEncrypt", &StringUtility::AesEncrypt, {"str", "key"})
        .StaticMethod("AesDecrypt", &StringUtility::AesDecrypt, {"str", "key"});
}

void BindAsync(lua::Binder& b) {
    b.Class<engine::AsyncOperation>("engine.AsyncOperation")
        .Property("isDone", [](const engine::AsyncOperation& op) { return op.isDone(); })
        .Property("progress", [](const engine::AsyncOperation& op) { return op.progress(); });
    b.Class<TimeoutAsyncOperation>("TimeoutAsyncOperation")
        .Constructor<std::shared_ptr<engine::AsyncOperation>, std::int32_t>({"asyncOperation", "timeout"})
        .Method("IsDone", &TimeoutAsyncOperation::IsDone)
        // The scripts' coroutine helpers poll isDone.
        .Property("isDone", [](const TimeoutAsyncOperation& t) { return const_cast<TimeoutAsyncOperation&>(t).IsDone(); })
        .Property("IsTimeout", &TimeoutAsyncOperation::IsTimeout);
}

}  // namespace

void BindUtilClasses(lua::Binder& b) {
    BindTime(b);
    BindStrings(b);
    BindAsync(b);
}

}  // namespace Thistlecombe
