#include "script/HostServices.h"

#include <stdexcept>

namespace Thistlecombe {

void HostServices::Record(const void* key, engine::Component& service, void* typed) {
    for (auto& entry : _entries)
        if (entry.key == key) throw std::logic_error("the host already has a " + entry.typeName);
    _entries.push_back({key, service.TypeName(), engine::Handle<engine::Component>(service), typed});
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

void HostServices::Register(const HostServices* services, engine::Handle<engine::Component> host) {
    _current = services;
    _currentHost = std::move(host);
}

void HostServices::Unregister(const HostServices* services) {
    if (_current != services) return;
    _current = nullptr;
    _currentHost = nullptr;
}

}  // namespace Thistlecombe
