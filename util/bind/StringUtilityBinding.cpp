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
        .Doc("The name-to-value table of a link's query (the part after the first \"?\", or the whole text), taken "
             "as it is without decoding; raises an error for a piece without a value or a name given twice.")
        .StaticMethod("GetMd5Value", lua::Resolve<std::string(const std::string&)>(&StringUtility::GetMd5Value), {"input"})
        .Doc("The MD5 digest of the text's UTF-8 bytes, as 32 lower-case hexadecimal digits.")
        .StaticMethod("GetMd5Value",
                      lua::Resolve<std::string(const std::string&, std::int32_t, std::int32_t)>(&StringUtility::GetMd5Value),
                      {"origin", "offset", "count"})
        .Doc("The MD5 digest of `count` bytes of a byte string starting at `offset`, as 32 lower-case hexadecimal "
             "digits.",
             {{"origin", "the bytes"}, {"offset", "first byte, counted from 0"}})
        .StaticMethod("GetFileMd5", [L = b.L()](const std::string& file) { return FileMd5(L, file); }, {"file"})
        .Doc("The MD5 digest of a regular file's content, as 32 lower-case hexadecimal digits; raises \"md5file() "
             "fail, error: ...\" when it cannot be read, and stops when the call's budget runs out.")
        .StaticMethod("GetSign", GetSign, {"paramsDic", "AppSecret"})
        .Doc("The request signature of the game's web services: the MD5 digest of the secret, each name and value "
             "in the names' collation order, and the secret again, joined without separators.",
             {{"paramsDic", "table of parameter names to values (nil values count as empty)"},
              {"AppSecret", "the caller's secret; the host keeps none"}})
        .StaticMethod("IsMatch", &StringUtility::IsMatch, {"inputStr", "patternStr"})
        .Doc("Whether the regular expression matches anywhere in the text, ignoring case; raises an error for an "
             "invalid pattern.",
             {{"inputStr", "the text searched"}, {"patternStr", "the regular expression"}})
        .StaticMethod("AesEncrypt", &StringUtility::AesEncrypt, {"str", "key"})
        .Doc("The text encrypted with AES-ECB (PKCS #7 padding) as Base64, or nil for an empty text or a failure.",
             {{"key", "16, 24 or 32 bytes of key text, choosing AES-128, -192 or -256"}})
        .StaticMethod("AesDecrypt", &StringUtility::AesDecrypt, {"str", "key"})
        .Doc("The text decrypted from Base64 AES-ECB (PKCS #7 padding), or nil for an empty text or a failure (bad "
             "Base64, key or padding).",
             {{"str", "Base64 ciphertext"}, {"key", "16, 24 or 32 bytes of key text"}});
}

const lua::BindingRegistrar registrar{"StringUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
