#include "platform/SimulationIMSDK.h"

#include "log/OneLog.h"

SimulationIMSDK::SimulationIMSDK() : _log(OneLog::GetMultiLog<SimulationIMSDK>()) {}

void SimulationIMSDK::Init(const std::string&, const std::string&, lua::Function initCb) {
    if (initCb.IsAlive()) initCb.Call(true, std::string("初始化完成"));
}
