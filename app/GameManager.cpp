#include "app/GameManager.h"

#include "app/Game.h"
#include "app/Util.h"
#include "engine/Debug.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

bool GameManager::Initialize = false;

namespace {
std::vector<std::string> looseScriptFolders;
}

void GameManager::SetLooseScriptFolders(std::vector<std::string> folders) { looseScriptFolders = std::move(folders); }
const std::vector<std::string>& GameManager::LooseScriptFolders() { return looseScriptFolders; }

void GameManager::ResetForNewRun() {
    Initialize = false;
    looseScriptFolders.clear();
}

void GameManager::Awake() { StartRoutine(StartHall()); }

engine::Routine GameManager::StartHall() {
    struct Finished {
        GameManager& self;
        ~Finished() { self._startupFinished = true; }
    } finished{*this};

    // The script host is added right after this component; its state exists from the next frame on.
    co_await engine::NextFrame{};
    Game* game = Game::Instance();
    LuaManager* lua = game ? game->GetLuaManager() : nullptr;
    if (!lua) {
        _startupFailed = true;
        engine::Debug::LogError("the hall cannot start: there is no script host");
        co_return;
    }
    try {
        for (const auto& folder : looseScriptFolders) lua->UseLooseScripts(folder);
        lua->InitStart();
        lua->DoFile("Logic/Game");
        Util::CallMethod("Game", "OnInitOK");
    } catch (...) {
        // The main script or "OnInitOK" failed: the hall does not count as started.
        _startupFailed = true;
        throw;
    }
    Initialize = true;
}

}  // namespace Thistlecombe
