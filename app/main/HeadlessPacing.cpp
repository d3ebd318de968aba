#include "app/main/HeadlessPacing.h"

#include <chrono>
#include <thread>

#include "app/GameManager.h"
#include "engine/web/WebRequest.h"

bool HeadlessPacing::NextFrameAtOnce() const {
    const Game* game = _game.TryGet();
    const Thistlecombe::GameManager* gameManager = game ? game->GetGameManager() : nullptr;
    const bool starting = gameManager && !gameManager->StartupFinished();
    return starting && engine::WebRequest::RunningCount(_engine) == 0;
}

void HeadlessPacing::BetweenFrames() const {
    if (!NextFrameAtOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
