#include "app/Game.h"

#include <utility>

#include "app/AppConst.h"
#include "app/GameManager.h"
#include "app/ServiceOrder.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "log/LogFolderHelper.h"
#include "log/capture/ExceptionUtility.h"
#include "net/SocketService.h"
#include "net/UserManager.h"
#include "platform/BatteryUtility.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaManager.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/DeviceUtility.h"
#include "engine/input/Clipboard.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<Game>();
}  // namespace

namespace {
// Scripts can ask for the host class by name (LuaHelper.GetType) although it has no binding: its name
// is the scripts' own module "Game".
const lua::TypeDeclaration gameType{"Game"};
}  // namespace

Game::~Game() { Thistlecombe::HostServices::Unregister(&_services); }

void Game::Awake() {
    Thistlecombe::HostServices::Register(&_services, engine::Handle<engine::Component>(this));
    try {
        Init();
    } catch (...) {
        engine().DontDestroyOnLoad(gameObject());
        throw;
    }
    engine().DontDestroyOnLoad(gameObject());
}

void Game::Init() {
    engine::Handle<engine::Canvas> ui;
    engine::Handle<engine::Canvas> share;
    for (engine::Canvas* canvas : engine().FindObjectsOfType<engine::Canvas>()) {
        const std::string& name = canvas->gameObject().name();
        if (name == "Canvas_UI") ui = engine::Handle<engine::Canvas>(canvas);
        else if (name == "Canvas_Share") share = engine::Handle<engine::Canvas>(canvas);
    }
    _services.SetCanvases(ui, share);
    if (!ui || !share) return;

    // The user session is placed on the host's object by the scene; the services are added after it.
    UserManager* userManager = gameObject().GetComponent<UserManager>();
    if (userManager) _services.Adopt(*userManager);
    Thistlecombe::AddServices(gameObject(), _services);
    if (auto* socket = _services.Get<SocketService>(); userManager && socket) userManager->SetSocketService(*socket);
    else engine::Debug::LogError("the host's object has no UserManager: the scripts cannot reach the login server");

    engine::Application::SetTargetFrameRate(Thistlecombe::AppConst::GameFrameRate);
    engine::Screen::SetSleepTimeout(engine::NeverSleep);
    LogFolderHelper::Init();
    BatteryUtility::CallAndroidBatteryInit();
    ExceptionUtility::HandledException();
    // On the phone, copy and paste in input fields go through its clipboard.
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        engine::Clipboard::SetBackend({[] {
                                           try {
                                               return DeviceUtility::GetClipboardContent().value_or("");
                                           } catch (const std::exception& e) {
                                               engine::Debug::LogWarning(std::string("clipboard: ") + e.what());
                                               return std::string();
                                           }
                                       },
                                       [](const std::string& text) {
                                           try {
                                               DeviceUtility::CopyContent2Clipboard(text);
                                           } catch (const std::exception& e) {
                                               engine::Debug::LogWarning(std::string("clipboard: ") + e.what());
                                           }
                                       }});
        _phoneClipboard = true;
    }
}

void Game::Update() {
    if (Thistlecombe::GameManager::Initialize() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Thistlecombe::Util::CallMethod("Game", "OnEscapeClick");
}

void Game::OnApplicationPause(bool focus) {
    if (Thistlecombe::GameManager::Initialize()) Thistlecombe::Util::CallMethod("Game", "OnApplicationPause", {focus});
}

void Game::OnDestroy() {
    // A failing script must not keep the host from closing the state and clearing its registration:
    // the error is logged and the shutdown goes on.
    try {
        Thistlecombe::Util::CallMethod("Game", "OnDestroy");
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
    }
    if (auto* lua = GetLuaManager()) lua->Close();
    Thistlecombe::HostServices::Unregister(&_services);
    if (std::exchange(_phoneClipboard, false)) engine::Clipboard::SetBackend({});
}
