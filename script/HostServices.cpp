#include "script/HostServices.h"

#include <stdexcept>

namespace Thistlecombe {

namespace {
const HostServices* current = nullptr;
engine::Handle<engine::Component> currentHost;
}  // namespace

void HostServices::Record(const void* key, engine::Component& service, void* typed) {
    for (auto& entry : _entries)
        if (entry.key == key) throw std::logic_error("the host already has a " + entry.typeName);
    _entries.push_back({key, service.TypeName(), engine::Handle<engine::Component>(service), typed});
}

void* HostServices::Find(const void* key) const {
    for (const auto& entry : _entries)
        if (entry.key == key) return entry.handle ? entry.typed : nullptr;
    return nullptr;
}

std::vector<std::string> HostServices::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : _entries) names.push_back(entry.typeName);
    return names;
}

void HostServices::SetCanvases(engine::Handle<engine::Canvas> ui, engine::Handle<engine::Canvas> share) {
    _uiCanvas = std::move(ui);
    _shareCanvas = std::move(share);
}

const HostServices* HostServices::Current() { return currentHost ? current : nullptr; }

engine::Component* HostServices::CurrentHost() { return current ? currentHost.TryGet() : nullptr; }

void HostServices::Register(const HostServices* services, engine::Handle<engine::Component> host) {
    current = services;
    currentHost = std::move(host);
}

void HostServices::Unregister(const HostServices* services) {
    if (current != services) return;
    current = nullptr;
    currentHost = nullptr;
}

}  // namespace Thistlecombe
