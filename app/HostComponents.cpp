#include "app/HostComponents.h"

#include "app/Game.h"
#include "app/StartSplashView.h"
#include "engine/core/ComponentRegistry.h"
#include "net/UserManager.h"
#include "script/EventTriggerListener.h"
#include "ui/AdaptionUtility.h"
#include "ui/DialogEffect.h"
#include "ui/EmptyRaycast.h"
#include "ui/GUIShowFPS.h"
#include "ui/GradientUI.h"
#include "ui/GridAutoSize.h"
#include "ui/ScrollRectSizeFitter.h"
#include "ui/ToggleLabelEffect.h"
#include "ui/NinePatchGrid.h"
#include "ui/ObjectSort.h"
#include "ui/Rotate.h"
#include "ui/VertIndexAsUV1.h"
#include "ui/WFFXRenderQueue.h"

namespace Thistlecombe {

void RegisterHostComponents() {
    engine::ComponentRegistry::Register<Game>("Game");
    engine::ComponentRegistry::Register<UserManager>("UserManager");
    engine::ComponentRegistry::Register<StartSplashView>("StartSplashView", &StartSplashView::ReadFields);
    engine::ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener");
    engine::ComponentRegistry::Register<GradientUI>("GradientUI", &GradientUI::ReadFields);
    engine::ComponentRegistry::Register<VertIndexAsUV1>("VertIndexAsUV1");
    engine::ComponentRegistry::Register<NinePatchGrid>("NinePatchGrid");
    engine::ComponentRegistry::Register<DialogEffect>("DialogEffect", &DialogEffect::ReadFields);
    engine::ComponentRegistry::Register<ObjectSort>("ObjectSort", &ObjectSort::ReadFields);
    engine::ComponentRegistry::Register<GridAutoSize>("GridAutoSize", &GridAutoSize::ReadFields);
    engine::ComponentRegistry::Register<ToggleLabelEffect>("ToggleLabelEffect", &ToggleLabelEffect::ReadFields);
    engine::ComponentRegistry::Register<ScrollRectSizeFitter>("ScrollRectSizeFitter");
    engine::ComponentRegistry::Register<AdaptionUtility>("AdaptionUtility");
    engine::ComponentRegistry::Register<WFFXRenderQueue>("WFFXRenderQueue", &WFFXRenderQueue::ReadFields);
    engine::ComponentRegistry::Register<Rotate>("Rotate");
    engine::ComponentRegistry::Register<EmptyRaycast>("EmptyRaycast", &EmptyRaycast::ReadFields);
    engine::ComponentRegistry::Register<GUIShowFPS>("GUIShowFPS");
}

}  // namespace Thistlecombe
