#pragma once
// One cell of a scratch card's bookkeeping (GuaGuaLe): whether the cell counts as scratched away, and
// the serial of the last stroke segment that weakened it (0: none has).

#include <cstdint>

struct GGBitMap {
    // Once true it stays so until the card is reset.
    bool clear = false;
    std::int32_t step = 0;
};
