#include "sdk/tcp/ClientError.h"

namespace tcp {

namespace {

class Category : public std::error_category {
public:
    const char* name() const noexcept override { return "tcp client"; }
    std::string message(int code) const override {
        switch (static_cast<ClientError>(code)) {
            case ClientError::LengthBelowHeader: return "packet length below the header size";
            case ClientError::LengthAboveLimit: return "packet length above the receive limit";
            case ClientError::ClosedMidPacket: return "connection closed in the middle of a packet";
            case ClientError::PackageFailed: return "receiving a package failed";
            case ClientError::SendQueueFull: return "send queue full";
        }
        return "unknown tcp client error";
    }
};

}  // namespace

const std::error_category& ClientErrorCategory() {
    static const Category category;
    return category;
}

}  // namespace tcp
