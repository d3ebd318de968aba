#include "engine/core/FrameHook.h"

#include <utility>

#include "engine/core/FrameHookTable.h"

namespace engine {

FrameHook::FrameHook(FrameHook&& other) noexcept
    : _table(std::move(other._table)), _token(std::exchange(other._token, 0)) {}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        Remove();
        _table = std::move(other._table);
        _token = std::exchange(other._token, 0);
    }
    return *this;
}

void FrameHook::Remove() {
    if (auto table = _table.lock(); table && _token) table->Remove(_token);
    _table.reset();
    _token = 0;
}

bool FrameHook::IsActive() const {
    auto table = _table.lock();
    return table && _token && table->Contains(_token);
}

}  // namespace engine
