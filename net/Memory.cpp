#include "net/Memory.h"

#include "log/OneLog.h"
#include "net/detail/CheckedCopy.h"

std::vector<std::uint8_t> Memory::Polishing(std::span<const std::uint8_t> data, std::int32_t length) {
    std::vector<std::uint8_t> result(data.begin(), data.end());
    if (length > 0) result.resize(result.size() + static_cast<std::size_t>(length), 0);
    return result;
}

void Memory::CopyMemory(std::span<const std::uint8_t> bufferSrc, std::int32_t nPosSrc,
                        std::span<std::uint8_t> BufferDest, std::int32_t nPosDest, std::int32_t nCount) {
    try {
        if (auto failure = net::detail::CheckedCopy(bufferSrc, nPosSrc, BufferDest, nPosDest, nCount))
            OneLog::Error("Array.Copy error:" + *failure);
    } catch (const std::exception& e) {
        // Only the message text can fail (out of memory); the copy has not happened.
        try {
            OneLog::Error(std::string("Array.Copy error:") + e.what());
        } catch (...) {
        }
    }
}
