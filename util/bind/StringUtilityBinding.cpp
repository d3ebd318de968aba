// StringUtility: query strings, digests, request signatures, patterns and ciphers.

#include <chrono>
#include <stdexcept>
#include <string_view>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/detail/CallWatch.h"
#include "runtime/detail/Runtime.h"
#include "util/StringUtility.h"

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

// A script's digest of a long file stops when the script's call would: its budget spent (counted from
// the start of the read, at most one budget past the call's), or an interrupt asked for (a stop signal).
std::string FileMd5(lua_State* L, const std::string& file) {
    const lua::detail::CallWatch& watch = lua::detail::Runtime::From(L).watch();
    const auto budget = watch.budget();
    const auto start = std::chrono::steady_clock::now();
    try {
        return StringUtility::GetFileMd5(file, [&] {
            return watch.InterruptRequested() ||
                   (budget.count() > 0 && std::chrono::steady_clock::now() - start > budget);
        });
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).find("stopped after") == std::string_view::npos) throw;
        throw std::runtime_error(std::string(e.what()) + " (the call ran out of its budget of " +
                                 lua::detail::CallWatch::DurationText(budget) + " or was interrupted)");
    }
}

void Bind(lua::Binder& b) {
    b.Class<StringUtility>("StringUtility")
        .StaticMethod("ParseQueryString", ParseQueryString, {"url"})
        .StaticMethod("GetMd5Value", lua::Resolve<std::string(const std::string&)>(&StringUtility::GetMd5Value), {"input"})
        .StaticMethod("GetMd5Value",
                      lua::Resolve<std::string(const std::string&, std::int32_t, std::int32_t)>(&StringUtility::GetMd5Value),
                      {"origin", "offset", "count"})
        .StaticMethod("GetFileMd5", [L = b.L()](const std::string& file) { return FileMd5(L, file); }, {"file"})
        .StaticMethod("GetSign", GetSign, {"paramsDic", "AppSecret"})
        .StaticMethod("IsMatch", &StringUtility::IsMatch, {"inputStr", "patternStr"})
        .StaticMethod("AesEncrypt", &StringUtility::AesEncrypt, {"str", "key"})
        .StaticMethod("AesDecrypt", &StringUtility::AesDecrypt, {"str", "key"});
}

const lua::BindingRegistrar registrar{"StringUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
