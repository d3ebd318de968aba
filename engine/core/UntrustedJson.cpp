#include "engine/core/UntrustedJson.h"

#include <algorithm>
#include <cstdint>

namespace engine::detail {

namespace {

// The offset of the first bracket that opens a value deeper than `limit`, or npos. Brackets inside
// strings do not count; for a text the parser accepts, this is exactly the nesting of its values.
std::size_t FindTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limit) return i;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::string_view::npos;
}

// The library's message without its "[json.exception.parse_error.101] " tag and its own
// "parse error at line 1, column 2: " position (which counts bytes, where ours counts characters).
std::string Reason(const std::string& what) {
    std::string_view text = what;
    if (text.starts_with("[json.exception.")) {
        if (const auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    if (text.starts_with("parse error")) {
        if (const auto colon = text.find(": "); colon != std::string_view::npos) text.remove_prefix(colon + 2);
    }
    return std::string(text);
}

// Runs the parser once more over a text it refused, building nothing, to learn where and why it
// stopped. Only the failure path pays for this.
class FailureLocator : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error) override {
        // `position` counts from 1 and names the character the parser stopped at. A number out of
        // range is reported after the whole number has been read; point at its first character.
        if (error.id == 406 && position >= lastToken.size()) offset = position - lastToken.size();
        else offset = position == 0 ? 0 : position - 1;
        reason = Reason(error.what());
        return false;
    }

    std::size_t offset = 0;
    std::string reason = "not valid JSON";
};

}  // namespace

UntrustedJson::Error::Error(std::size_t offset, std::string reason)
    : std::runtime_error(reason), _offset(offset), _reason(std::move(reason)) {}

nlohmann::json UntrustedJson::Parse(std::string_view text) {
    if (const std::size_t deep = FindTooDeep(text, kMaxDepth); deep != std::string_view::npos)
        throw Error(deep, "values are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) return value;
    FailureLocator locator;
    nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
    throw Error(std::min(locator.offset, text.size()), locator.reason);
}

std::string UntrustedJson::LineColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string UntrustedJson::Pointer(std::string_view base, std::string_view name) {
    std::string out(base);
    out.reserve(out.size() + 1 + name.size());
    out += '/';
    for (const char c : name) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string UntrustedJson::Pointer(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

}  // namespace engine::detail
