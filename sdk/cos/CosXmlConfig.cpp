#include "sdk/cos/CosXmlConfig.h"

namespace cosxml {

std::string CosXmlConfig::Endpoint() const {
    std::string host = endpoint.empty() ? "cos.{region}.myqcloud.com" : endpoint;
    const std::string placeholder = "{region}";
    if (const auto at = host.find(placeholder); at != std::string::npos) host.replace(at, placeholder.size(), region);
    return host;
}

}  // namespace cosxml
