#pragma once
// The application host: the component the start scene carries and from which everything starts. At its
// creation it finds the two UI canvases, adds the services to its own object in a fixed order, sets
// the frame rate and screen sleep and switches on logging. It lives for the whole run, forwards the
// escape key, pause/resume and its own destruction to the scripts, and is the registry through which
// the rest of the host reaches the services.

#include "engine/Behaviour.h"
#include "engine/Canvas.h"
#include "engine/Handle.h"

namespace Thistlecombe {
class GameManager;
class LuaManager;
}  // namespace Thistlecombe

class Game : public engine::Behaviour {
public:
    std::string TypeName() const override { return "Game"; }

    // The host, or nullptr before its creation and after its destruction.
    static Game* Instance() { return _instance; }

    // The canvases, or nullptr once destroyed (they belong to the scene, not to the host).
    engine::Canvas* GetUICanvas() const { return _uiCanvas.TryGet(); }
    engine::Canvas* GetShareCanvas() const { return _shareCanvas.TryGet(); }
    Thistlecombe::GameManager* GetGameManager() const { return _gameManager; }
    Thistlecombe::LuaManager* GetLuaManager() const { return _luaManager; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool focus) override;
    void OnDestroy() override;

private:
    void Init();

    static Game* _instance;
    Thistlecombe::GameManager* _gameManager = nullptr;
    Thistlecombe::LuaManager* _luaManager = nullptr;
    engine::Handle<engine::Canvas> _uiCanvas;
    engine::Handle<engine::Canvas> _shareCanvas;
};
