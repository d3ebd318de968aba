#pragma once
// The service's XML error document:
//   <Error><Code>…</Code><Message>…</Message><Resource>…</Resource><RequestId>…</RequestId></Error>

#include <optional>
#include <string>
#include <string_view>

namespace cosxml::detail {

struct ErrorDocument {
    std::string code;
    std::string message;
    std::string resource;
    std::string requestId;

    // The fields of `xml`; none when it holds no <Error> element with a <Code>.
    static std::optional<ErrorDocument> Parse(std::string_view xml);
    // The text of the first <name>…</name> in `xml`, with the five XML entities decoded; none if absent.
    static std::optional<std::string> Element(std::string_view xml, std::string_view name);
};

}  // namespace cosxml::detail
