#include "app/HostComponents.h"

#include "app/Game.h"
#include "engine/ComponentRegistry.h"
#include "net/UserManager.h"

namespace Thistlecombe {

void RegisterHostComponents() {
    engine::ComponentRegistry::Register<Game>("Game");
    engine::ComponentRegistry::Register<UserManager>("UserManager");
}

}  // namespace Thistlecombe
