#pragma once
// The host's services, added to the host's object in one fixed order. Adding a service is one line in
// ServiceOrder.cpp; each service finishes its own creation before the next one is added, and later
// ones may rely on earlier ones (the update controller's start-up routine reaches the script host,
// added right after it, from its second step on).

namespace engine {
class GameObject;
}

namespace Thistlecombe {

class HostServices;

// Adds every service to `host` in the host's order and records each in `services`.
void AddServices(engine::GameObject& host, HostServices& services);

}  // namespace Thistlecombe
