#include "app/Game.h"

#include "app/AppConst.h"
#include "app/GameManager.h"
#include "app/Util.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "log/LogFolderHelper.h"
#include "script/LuaManager.h"

Game* Game::_instance = nullptr;

void Game::Awake() {
    _instance = this;
    try {
        Init();
    } catch (...) {
        engine().DontDestroyOnLoad(gameObject());
        throw;
    }
    engine().DontDestroyOnLoad(gameObject());
}

void Game::Init() {
    for (engine::Canvas* canvas : engine().FindObjectsOfType<engine::Canvas>()) {
        const std::string& name = canvas->gameObject().name();
        if (name == "Canvas_UI") _uiCanvas = engine::Handle<engine::Canvas>(canvas);
        else if (name == "Canvas_Share") _shareCanvas = engine::Handle<engine::Canvas>(canvas);
    }
    if (!_uiCanvas || !_shareCanvas) return;

    // Each service finishes its own creation before the next is added; the update controller's start-up
    // routine relies on the script host being added right after it.
    _gameManager = &gameObject().AddComponent<Thistlecombe::GameManager>();
    _luaManager = &gameObject().AddComponent<Thistlecombe::LuaManager>();

    engine::Application::SetTargetFrameRate(Thistlecombe::AppConst::GameFrameRate);
    engine::Screen::SetSleepTimeout(engine::NeverSleep);
    LogFolderHelper::Init();
}

void Game::Update() {
    if (Thistlecombe::GameManager::Initialize && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Thistlecombe::Util::CallMethod("Game", "OnEscapeClick");
}

void Game::OnApplicationPause(bool focus) {
    if (Thistlecombe::GameManager::Initialize) Thistlecombe::Util::CallMethod("Game", "OnApplicationPause", {focus});
}

void Game::OnDestroy() {
    // A failing script must not keep the host from closing the state and clearing its registration:
    // the error is logged and the shutdown goes on.
    try {
        Thistlecombe::Util::CallMethod("Game", "OnDestroy");
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
    }
    if (_luaManager) _luaManager->Close();
    _instance = nullptr;
}
