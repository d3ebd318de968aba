// StringUtility: query strings, digests, request signatures, patterns and ciphers.

#include <stdexcept>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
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


void Bind(lua::Binder& b) {
    b.Class<StringUtility>("StringUtility")
        .StaticMethod("ParseQueryString", ParseQueryString, {"url"})
        .StaticMethod("GetMd5Value", lua::Resolve<std::string(const std::string&)>(&StringUtility::GetMd5Value), {"input"})
        .StaticMethod("GetMd5Value",
                      lua::Resolve<std::string(const std::string&, std::int32_t, std::int32_t)>(&StringUtility::GetMd5Value),
                      {"origin", "offset", "count"})
        .StaticMethod("GetFileMd5", &StringUtility::GetFileMd5, {"file"})
        .StaticMethod("GetSign", GetSign, {"paramsDic", "AppSecret"})
        .StaticMethod("IsMatch", &StringUtility::IsMatch, {"inputStr", "patternStr"})
        .StaticMethod("AesEncrypt", &StringUtility::AesEncrypt, {"str", "key"})
        .StaticMethod("AesDecrypt", &StringUtility::AesDecrypt, {"str", "key"});
}

const lua::BindingRegistrar registrar{"StringUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
