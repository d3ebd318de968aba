#include "log/capture/ExceptionUtility.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "log/capture/ExceptionCapture.h"

namespace {
std::atomic<std::int32_t> mGameId{0};
}  // namespace

void ExceptionUtility::HandledException() {
    engine::Engine* current = engine::Engine::TryCurrent();
    if (!current) throw std::logic_error("ExceptionUtility.HandledException: there is no engine to capture for");
    current->System<ExceptionCapture>().SwitchOn();
}

void ExceptionUtility::SetGameId(std::int32_t gameId) { mGameId.store(gameId, std::memory_order_relaxed); }

std::int32_t ExceptionUtility::GameId() { return mGameId.load(std::memory_order_relaxed); }

std::string ExceptionUtility::Title(const char* format, const std::string& deviceModel, const std::string& detail) {
    const std::string fields[] = {engine::Application::version(), deviceModel, std::to_string(GameId()), detail};
    std::string title;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '3' && p[2] == '}') {
            title += fields[p[1] - '0'];
            p += 2;
        } else {
            title += *p;
        }
    }
    return title;
}
