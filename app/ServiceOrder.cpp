#include "app/ServiceOrder.h"

#include "app/AppConst.h"
#include "app/DownloadManager.h"
#include "app/GameManager.h"
#include "app/Util.h"
#include "media/AudioPoolManager.h"
#include "media/CloudUploads.h"
#include "media/UrlSpritePoolManager.h"
#include "net/SocketService.h"
#include "platform/LBSService.h"
#include "platform/RealIpService.h"
#include "script/HostServices.h"
#include "script/LuaHelper.h"
#include "script/LuaManager.h"
#include "script/ResourceManager.h"
#include "sdk/voice/ITMGContext.h"

namespace Thistlecombe {

namespace {

// What the script host takes from the application.
ScriptHostSettings ScriptSettings() {
    ScriptHostSettings settings;
    settings.frameworkRoot = AppConst::FrameworkRoot();
    settings.dataPath = Util::DataPath();
    settings.hallName = AppConst::HallName;
    settings.bundleExtension = AppConst::ExtName;
    settings.bundleMode = AppConst::LuaBundleMode;
    settings.bundleKey = AppConst::ABEncryptKey;
    settings.callBudget = AppConst::ScriptCallBudget();
    settings.memoryBudget = AppConst::Settings().scriptMemoryBudget;
    settings.platform = Util::GetPlatform();
    return settings;
}

ResourceManagerSettings ResourceSettings() {
    ResourceManagerSettings settings;
    settings.baseUrl = Util::GetRelativePath();
    settings.hallName = AppConst::HallName;
    settings.bundleKey = AppConst::ABEncryptKey;
    settings.cleanAudioPool = [] {
        if (auto* pool = LuaHelper::Service<AudioPoolManager>()) pool->CleanAudioSources();
    };
    return settings;
}

}  // namespace

void AddServices(engine::GameObject& host, HostServices& services) {
    const RunSettings& run = AppConst::Settings();
    CloudUploads::SetSettings({run.objectStoreEndpoint, run.objectStoreAddress, run.objectStoreCaFile});
    voice::ITMGContext::Instance().SetServiceSettings({run.voiceServiceUrl, run.voiceServiceCaFile});
    services.Add<SocketService>(host);
    services.Add<UrlSpritePoolManager>(host);
    services.Add<AudioPoolManager>(host);
    services.Add<ResourceManager>(host, ResourceSettings());
    services.Add<DownloadManager>(host);
    services.Add<GameManager>(host);
    services.Add<LuaManager>(host, ScriptSettings());
    services.Add<RealIpService>(host, run.realIpUrl);
    services.Add<LBSService>(host);
}

}  // namespace Thistlecombe
