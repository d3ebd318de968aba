#include "app/HostComponents.h"

#include "app/Game.h"
#include "app/StartSplashView.h"
#include "engine/ComponentRegistry.h"
#include "net/UserManager.h"

namespace Thistlecombe {

void RegisterHostComponents() {
    engine::ComponentRegistry::Register<Game>("Game");
    engine::ComponentRegistry::Register<UserManager>("UserManager");
    engine::ComponentRegistry::Register<StartSplashView>("StartSplashView", &StartSplashView::ReadFields);
}

}  // namespace Thistlecombe
