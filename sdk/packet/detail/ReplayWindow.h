#pragma once
// The receive window of one direction: the highest counter accepted and a bitmap of the 64 counters
// below it, bit d-1 standing for highest - d. Counter 0 is never valid.

#include <cstdint>

namespace packet::detail {

class ReplayWindow {
public:
    static constexpr std::uint64_t SIZE = 64;

    // True when the counter is new and not more than SIZE below the highest accepted.
    bool CanAccept(std::uint64_t counter) const;
    // Marks a counter accepted; call only after CanAccept and a verified tag.
    void Accept(std::uint64_t counter);
    void Reset() { _highest = 0, _seen = 0; }

private:
    std::uint64_t _highest = 0;
    std::uint64_t _seen = 0;
};

}  // namespace packet::detail
