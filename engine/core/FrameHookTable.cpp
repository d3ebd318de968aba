#include "engine/core/FrameHookTable.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"

namespace engine::detail {

int FrameHookTable::Add(FramePhase phase, std::function<void()> hook, int order) {
    const int token = _next++;
    auto& list = _phases[static_cast<std::size_t>(phase)];
    // After every hook of the same or an earlier place.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const auto& e) { return o < e->order; });
    list.insert(at, std::make_shared<Entry>(Entry{token, order, std::move(hook)}));
    return token;
}

void FrameHookTable::Remove(int token) {
    for (auto& list : _phases) {
        auto it = std::find_if(list.begin(), list.end(), [token](const auto& e) { return e->token == token; });
        if (it == list.end()) continue;
        (*it)->removed = true;  // a run that copied the list skips it
        list.erase(it);
        return;
    }
}

bool FrameHookTable::Contains(int token) const {
    return std::any_of(_phases.begin(), _phases.end(), [token](const auto& list) {
        return std::any_of(list.begin(), list.end(), [token](const auto& e) { return e->token == token; });
    });
}

void FrameHookTable::Run(FramePhase phase) {
    // The entries are shared, so a hook that removes itself finishes its run with its function intact.
    const auto entries = _phases[static_cast<std::size_t>(phase)];
    for (const auto& entry : entries) {
        if (entry->removed) continue;
        try {
            entry->hook();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine::detail
