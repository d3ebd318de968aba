#include "sdk/tcp/PacketAssembler.h"

#include <algorithm>

#include "sdk/tcp/ClientError.h"

namespace tcp {

PacketAssembler::PacketAssembler(ReceiveFilterBase& filter, Resolver resolve)
    : _filter(filter), _resolve(std::move(resolve)) {}

void PacketAssembler::Reset() {
    _pending.clear();
    _expected = 0;
    _broken = false;
}

std::error_code PacketAssembler::Total(std::span<const std::uint8_t> header, std::size_t& total,
                                       std::string& message) {
    BufferStream stream(header);
    const std::int32_t body = _filter.GetBodyLengthFromHeader(stream, static_cast<std::int32_t>(header.size()));
    if (body < 0) {
        message = "the packet header gives a length below the header size (a body of " + std::to_string(body) +
                  " bytes)";
        return ClientError::LengthBelowHeader;
    }
    if (static_cast<std::size_t>(body) > _filter.MaxBodyLength()) {
        message = "the packet header gives a body of " + std::to_string(body) + " bytes, above the limit of " +
                  std::to_string(_filter.MaxBodyLength());
        return ClientError::LengthAboveLimit;
    }
    total = header.size() + static_cast<std::size_t>(body);
    return {};
}

void PacketAssembler::Resolve(std::span<const std::uint8_t> packet) {
    BufferStream stream(packet);
    if (_resolve) _resolve(stream);
}

std::error_code PacketAssembler::Feed(std::span<const std::uint8_t> bytes, std::string& message) {
    if (_broken) {
        message = "the stream broke earlier";
        return ClientError::PackageFailed;
    }
    const std::size_t header = _filter.HeaderSize();
    std::error_code error;
    try {
        while (!bytes.empty()) {
            if (_pending.empty()) {
                // Nothing held: resolve whole packets straight from the read.
                if (bytes.size() < header) {
                    _pending.assign(bytes.begin(), bytes.end());
                    return {};
                }
                std::size_t total = 0;
                if ((error = Total(bytes.first(header), total, message))) break;
                if (bytes.size() < total) {
                    _pending.reserve(total);
                    _pending.assign(bytes.begin(), bytes.end());
                    _expected = total;
                    return {};
                }
                Resolve(bytes.first(total));
                bytes = bytes.subspan(total);
                continue;
            }
            const std::size_t target = _expected ? _expected : header;
            const std::size_t take = std::min(target - _pending.size(), bytes.size());
            _pending.insert(_pending.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
            bytes = bytes.subspan(take);
            if (_pending.size() < target) return {};
            if (_expected == 0) {
                if ((error = Total(_pending, _expected, message))) break;
                _pending.reserve(_expected);
                if (_expected > _pending.size()) continue;
            }
            Resolve(_pending);
            _pending.clear();
            _expected = 0;
        }
    } catch (...) {
        Reset();
        _broken = true;
        throw;
    }
    if (error) {
        Reset();
        _broken = true;
    }
    return error;
}

}  // namespace tcp
