#pragma once
// The web requests of one engine: the poller, made with the first request, which completes requests in
// the poll phase of each frame (FrameOrder::kWebRequests). Requests share the poller, so its transfer
// thread stops once the engine and every request are gone. Internal to the web requests; main thread.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/web/detail/WebRequestPoller.h"

namespace engine::detail {

class WebRequestService : public EngineSystem {
public:
    explicit WebRequestService(Engine& engine)
        : _poller(std::make_shared<WebRequestPoller>()),
          _hook(engine.AddFrameHook(FramePhase::Poll, [poller = _poller.get()] { poller->Poll(); },
                                    FrameOrder::kWebRequests)) {}

    static std::shared_ptr<WebRequestPoller> PollerOf(Engine& engine) {
        return engine.System<WebRequestService>()._poller;
    }
    // The poller if the engine has made one, else nullptr.
    static WebRequestPoller* FindPoller(const Engine& engine) {
        const auto* service = engine.FindSystem<WebRequestService>();
        return service ? service->_poller.get() : nullptr;
    }

private:
    std::shared_ptr<WebRequestPoller> _poller;
    FrameHook _hook;
};

}  // namespace engine::detail
