#include "sdk/packet/detail/ReplayWindow.h"

namespace packet::detail {

bool ReplayWindow::CanAccept(std::uint64_t counter) const {
    if (counter == 0) return false;
    if (counter > _highest) return true;
    const std::uint64_t below = _highest - counter;
    if (below == 0 || below > SIZE) return false;
    return (_seen & (std::uint64_t{1} << (below - 1))) == 0;
}

void ReplayWindow::Accept(std::uint64_t counter) {
    if (counter > _highest) {
        const std::uint64_t shift = counter - _highest;
        // The old highest becomes shift below the new one (a shift of 64 or more would be undefined).
        std::uint64_t seen = shift >= SIZE ? 0 : _seen << shift;
        if (_highest != 0 && shift <= SIZE) seen |= std::uint64_t{1} << (shift - 1);
        _seen = seen;
        _highest = counter;
    } else {
        _seen |= std::uint64_t{1} << (_highest - counter - 1);
    }
}

}  // namespace packet::detail
