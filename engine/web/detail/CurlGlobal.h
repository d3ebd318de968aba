#pragma once
// libcurl's process-wide set-up, done once before the first use. Internal to the engine.

namespace engine::detail {

// Safe from any thread; throws std::runtime_error when libcurl cannot start.
void EnsureCurlGlobal();

}  // namespace engine::detail
