#pragma once
// The application host: the component the start scene carries and from which everything starts. At its
// creation it finds the two UI canvases, adds the services to its own object in a fixed order
// (ServiceOrder), sets the frame rate and screen sleep and switches on logging, battery monitoring and
// exception capture. It lives for the whole run, forwards the escape key, pause/resume and its own
// destruction to the scripts, and is the registry through which the rest of the host reaches the
// services.
//
// Services are kept as weak handles (HostServices): a script can destroy any component, and a
// destroyed service reads as absent from every accessor.

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Handle.h"
#include "script/HostServices.h"
#include "engine/core/TypeName.h"

class AudioPoolManager;
class LBSService;
class RealIpService;
class UrlSpritePoolManager;
class UserManager;

namespace Thistlecombe {
class DownloadManager;
class GameManager;
class LuaManager;
class ResourceManager;
}  // namespace Thistlecombe

class Game : public engine::Behaviour {
public:
    ~Game() override;
    ENGINE_TYPE_NAME("Game")

    // The host, or nullptr before its creation and after its destruction: the host that registered its
    // services (HostServices::Current), the one registry of the current host.
    static Game* Instance() { return dynamic_cast<Game*>(Thistlecombe::HostServices::CurrentHost()); }

    // The canvases and services, each nullptr when absent or destroyed.
    engine::Canvas* GetUICanvas() const { return _services.UICanvas(); }
    engine::Canvas* GetShareCanvas() const { return _services.ShareCanvas(); }
    Thistlecombe::DownloadManager* GetDownloadManager() const {
        return _services.Get<Thistlecombe::DownloadManager>();
    }
    Thistlecombe::GameManager* GetGameManager() const { return _services.Get<Thistlecombe::GameManager>(); }
    Thistlecombe::LuaManager* GetLuaManager() const { return _services.Get<Thistlecombe::LuaManager>(); }
    Thistlecombe::ResourceManager* GetResourceManager() const { return _services.Get<Thistlecombe::ResourceManager>(); }
    UserManager* GetUserManager() const { return _services.Get<UserManager>(); }
    UrlSpritePoolManager* GetUrlSpritePoolManager() const { return _services.Get<UrlSpritePoolManager>(); }
    RealIpService* GetRealIpService() const { return _services.Get<RealIpService>(); }
    LBSService* GetLBSService() const { return _services.Get<LBSService>(); }
    AudioPoolManager* GetAudioPoolManager() const { return _services.Get<AudioPoolManager>(); }

    // Every service, for lookups by type (Get<T>) or by class name.
    const Thistlecombe::HostServices& services() const { return _services; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool focus) override;
    void OnDestroy() override;

private:
    void Init();

    Thistlecombe::HostServices _services;
    bool _phoneClipboard = false;  // the phone's clipboard is the input fields' (Android)
};
