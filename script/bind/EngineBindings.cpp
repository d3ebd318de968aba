// Script bindings of the engine classes the scripts use: objects and transforms, time, input, the
// application and screen, preferences and the engine log. They live in the script table "engine".

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "runtime/Binder.h"
#include "runtime/bind/EngineValueTypes.h"
#include "script/HostBindings.h"

namespace Thistlecombe {

namespace {

using namespace engine;

Component* FindComponentByName(const GameObject& go, const std::string& typeName) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        if (c.IsDestroyPending()) continue;
        const std::string name = c.TypeName();
        const auto dot = name.rfind('.');
        if (name == typeName || (dot != std::string::npos && name.compare(dot + 1, std::string::npos, typeName) == 0))
            return &c;
    }
    return nullptr;
}

void BindValueTypes(lua::Binder& b) {
    // Vector2, Vector3 and Color come with the runtime; the UI rectangle is the host's.
    lua::BindEngineValueTypes(b);
    b.ValueType<Rect>("engine.Rect")
        .Constructor<>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
}

void BindObjects(lua::Binder& b) {
    b.Class<Object>("engine.Object")
        .Property("name", [](const Object& o) { return o.name(); }, [](Object& o, std::string name) { o.SetName(std::move(name)); })
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.GetInstanceID()); })
        .StaticMethod("Destroy", [](Object* o) { if (o) Engine::Current().Destroy(*o); }, {"obj"})
        .StaticMethod("DontDestroyOnLoad", [](GameObject* go) { if (go) Engine::Current().DontDestroyOnLoad(*go); }, {"target"});

    b.Class<GameObject>("engine.GameObject")
        .Base<Object>()
        .StaticMethod("Create", [](std::string name) { return &GameObject::Create(std::move(name)); }, {"name"})
        .StaticMethod("Find", [](const std::string& name) { return Engine::Current().Find(name); }, {"name"})
        .Property("transform", [](const GameObject& go) { return &go.transform(); })
        .Property("activeSelf", [](const GameObject& go) { return go.activeSelf(); })
        .Property("activeInHierarchy", [](const GameObject& go) { return go.activeInHierarchy(); })
        .Field("layer", &GameObject::layer)
        .Method("SetActive", &GameObject::SetActive, {"value"})
        .Method("GetComponent", [](GameObject& go, const std::string& type) { return FindComponentByName(go, type); }, {"type"});

    b.Class<Component>("engine.Component")
        .Base<Object>()
        .Property("gameObject", [](const Component& c) { return &c.gameObject(); })
        .Property("transform", [](const Component& c) { return &c.transform(); })
        .Method("GetComponent", [](Component& c, const std::string& type) { return FindComponentByName(c.gameObject(), type); }, {"type"});

    b.Class<Behaviour>("engine.Behaviour")
        .Base<Component>()
        .Property("enabled", [](const Behaviour& x) { return x.enabled(); }, [](Behaviour& x, bool v) { x.SetEnabled(v); })
        .Property("isActiveAndEnabled", [](const Behaviour& x) { return x.isActiveAndEnabled(); });

    b.Class<Transform>("engine.Transform")
        .Base<Component>()
        .Property("parent", [](const Transform& t) { return t.parent(); }, [](Transform& t, Transform* p) { t.SetParent(p); })
        .Property("childCount", [](const Transform& t) { return t.childCount(); })
        .Field("localPosition", &Transform::localPosition)
        .Field("localScale", &Transform::localScale)
        .Field("localEulerAngles", &Transform::localEulerAngles)
        .Property("position", [](const Transform& t) { return t.position(); }, [](Transform& t, Vector3 p) { t.SetPosition(p); })
        .Method("GetChild", &Transform::GetChild, {"index"})
        .Method("Find", &Transform::Find, {"path"})
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent); }, {"parent"})
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex, {"index"})
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling);

    b.Class<RectTransform>("engine.RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("rect", [](const RectTransform& r) { return r.rect(); })
        .Property("offsetMin", [](const RectTransform& r) { return r.offsetMin(); }, [](RectTransform& r, Vector2 v) { r.SetOffsetMin(v); })
        .Property("offsetMax", [](const RectTransform& r) { return r.offsetMax(); }, [](RectTransform& r, Vector2 v) { r.SetOffsetMax(v); });

    b.Enum<RenderMode>("engine.RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", RenderMode::WorldSpace}});
    b.Class<Canvas>("engine.Canvas")
        .Base<Behaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void BindTimeAndInput(lua::Binder& b) {
    b.Class<Time>("engine.Time")
        .StaticProperty("time", &Time::time)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", [] { return static_cast<double>(Time::frameCount()); });

    b.Enum<KeyCode>("engine.KeyCode",
                    {{"None", KeyCode::None},     {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
                     {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
                     {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
                     {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
                     {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
                     {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J},
                     {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O},
                     {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T},
                     {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y},
                     {"Z", KeyCode::Z}, {"Mouse0", KeyCode::Mouse0}, {"Mouse1", KeyCode::Mouse1},
                     {"Mouse2", KeyCode::Mouse2}});
    b.Class<Input>("engine.Input")
        .StaticMethod("GetKey", &Input::GetKey, {"key"})
        .StaticMethod("GetKeyDown", &Input::GetKeyDown, {"key"})
        .StaticMethod("GetKeyUp", &Input::GetKeyUp, {"key"})
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticMethod("GetMouseButton", &Input::GetMouseButton, {"button"})
        .StaticMethod("GetMouseButtonDown", &Input::GetMouseButtonDown, {"button"})
        .StaticMethod("GetMouseButtonUp", &Input::GetMouseButtonUp, {"button"});
}

void BindApplication(lua::Binder& b) {
    b.Enum<RuntimePlatform>("engine.RuntimePlatform",
                            {{"LinuxPlayer", RuntimePlatform::LinuxPlayer}, {"LinuxEditor", RuntimePlatform::LinuxEditor},
                             {"Android", RuntimePlatform::Android}, {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                             {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                             {"WindowsEditor", RuntimePlatform::WindowsEditor}, {"OSXPlayer", RuntimePlatform::OSXPlayer},
                             {"OSXEditor", RuntimePlatform::OSXEditor}});
    b.Enum<NetworkReachability>(
        "engine.NetworkReachability",
        {{"NotReachable", NetworkReachability::NotReachable},
         {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
         {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
    b.Class<Application>("engine.Application")
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("isEditor", &Application::isEditor)
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .StaticProperty("dataPath", &Application::dataPath)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .StaticProperty("temporaryCachePath", &Application::temporaryCachePath)
        .StaticProperty("version", &Application::version)
        .StaticProperty("identifier", &Application::identifier)
        .StaticProperty("internetReachability", &Application::internetReachability)
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
        .StaticMethod("Quit", [] { Engine::Current().Quit(); });
    b.Enum("engine.SleepTimeout", {{"NeverSleep", NeverSleep}, {"SystemSetting", SystemSetting}});
    b.Class<Screen>("engine.Screen")
        .StaticProperty("sleepTimeout", &Screen::sleepTimeout, &Screen::SetSleepTimeout)
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height);
    b.Class<SystemInfo>("engine.SystemInfo")
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier);
}

void BindPreferencesAndLog(lua::Binder& b) {
    b.Class<PlayerPrefs>("engine.PlayerPrefs")
        .StaticMethod("GetInt", [](std::string key) { return PlayerPrefs::GetInt(key); }, {"key"})
        .StaticMethod("GetInt", [](std::string key, int def) { return PlayerPrefs::GetInt(key, def); }, {"key", "defaultValue"})
        .StaticMethod("GetFloat", [](std::string key) { return PlayerPrefs::GetFloat(key); }, {"key"})
        .StaticMethod("GetFloat", [](std::string key, float def) { return PlayerPrefs::GetFloat(key, def); }, {"key", "defaultValue"})
        .StaticMethod("GetString", [](std::string key) { return PlayerPrefs::GetString(key); }, {"key"})
        .StaticMethod("GetString", [](std::string key, std::string def) { return PlayerPrefs::GetString(key, def); }, {"key", "defaultValue"})
        .StaticMethod("SetInt", [](std::string key, int v) { PlayerPrefs::SetInt(key, v); }, {"key", "value"})
        .StaticMethod("SetFloat", [](std::string key, float v) { PlayerPrefs::SetFloat(key, v); }, {"key", "value"})
        .StaticMethod("SetString", [](std::string key, std::string v) { PlayerPrefs::SetString(key, v); }, {"key", "value"})
        .StaticMethod("HasKey", [](std::string key) { return PlayerPrefs::HasKey(key); }, {"key"})
        .StaticMethod("DeleteKey", [](std::string key) { PlayerPrefs::DeleteKey(key); }, {"key"})
        .StaticMethod("DeleteAll", &PlayerPrefs::DeleteAll)
        .StaticMethod("Save", &PlayerPrefs::Save);
    b.Class<Debug>("engine.Debug")
        .StaticMethod("Log", [](std::string m) { Debug::Log(m); }, {"message"})
        .StaticMethod("LogWarning", [](std::string m) { Debug::LogWarning(m); }, {"message"})
        .StaticMethod("LogError", [](std::string m) { Debug::LogError(m); }, {"message"});
}

}  // namespace

void BindEngineClasses(lua::Binder& b) {
    BindValueTypes(b);
    BindObjects(b);
    BindTimeAndInput(b);
    BindApplication(b);
    BindPreferencesAndLog(b);
}

}  // namespace Thistlecombe
