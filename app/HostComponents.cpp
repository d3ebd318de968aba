#include "app/HostComponents.h"

#include "app/Game.h"
#include "engine/ComponentRegistry.h"

namespace Thistlecombe {

void RegisterHostComponents() { engine::ComponentRegistry::Register<Game>("Game"); }

}  // namespace Thistlecombe
