#include "sdk/cos/detail/ErrorDocument.h"

namespace cosxml::detail {

namespace {

std::string Unescape(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& [entity, c] : entities)
                if (text.substr(i, entity.size()) == entity) {
                    out += c;
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[i];
    }
    return out;
}

}  // namespace

std::optional<std::string> ErrorDocument::Element(std::string_view xml, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const auto start = xml.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const auto end = xml.find(close, start + open.size());
    if (end == std::string_view::npos) return std::nullopt;
    return Unescape(xml.substr(start + open.size(), end - start - open.size()));
}

std::optional<ErrorDocument> ErrorDocument::Parse(std::string_view xml) {
    const auto error = xml.find("<Error>");
    if (error == std::string_view::npos) return std::nullopt;
    xml.remove_prefix(error);
    auto code = Element(xml, "Code");
    if (!code) return std::nullopt;
    ErrorDocument document;
    document.code = std::move(*code);
    document.message = Element(xml, "Message").value_or("");
    document.resource = Element(xml, "Resource").value_or("");
    document.requestId = Element(xml, "RequestId").value_or("");
    return document;
}

}  // namespace cosxml::detail
