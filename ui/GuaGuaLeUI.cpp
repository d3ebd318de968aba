#include "ui/GuaGuaLeUI.h"

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<GuaGuaLeUI>(&GuaGuaLeUI::ReadFields, &GuaGuaLeUI::CopyFields);
}  // namespace

void GuaGuaLeUI::ReadFields(GuaGuaLeUI& panel, engine::FieldReader& fields) {
    fields.ReadRef("_pokerImage", panel._pokerImage);
    fields.ReadRef("_ggl", panel._ggl);
}

void GuaGuaLeUI::CopyFields(const GuaGuaLeUI& from, GuaGuaLeUI& to, const engine::CloneMap& map) {
    to._pokerImage = map.Map(from._pokerImage);
    to._ggl = map.Map(from._ggl);
}

GuaGuaLe* GuaGuaLeUI::Card(const char* what) const {
    GuaGuaLe* card = _ggl.TryGet();
    if (!card) engine::Debug::LogError(std::string("GuaGuaLeUI on '") + gameObject().name() + "': " + what +
                                       ": no cover (_ggl)");
    return card;
}

void GuaGuaLeUI::SetGglCallback(GuaGuaLe::OpenedCallback ac) {
    if (GuaGuaLe* card = Card("SetGglCallback")) card->AddOnOpened(std::move(ac));
}

void GuaGuaLeUI::ResetAndOpen() {
    if (GuaGuaLe* card = Card("ResetAndOpen")) card->Reset(false);
    gameObject().SetActive(true);
}

void GuaGuaLeUI::UpdateData(engine::Sprite* spr) {
    if (engine::Image* image = _pokerImage.TryGet()) image->SetSprite(spr);
    else engine::Debug::LogError("GuaGuaLeUI on '" + gameObject().name() + "': UpdateData: no picture (_pokerImage)");
}

void GuaGuaLeUI::SetPokerBack(engine::Texture2D* tt) {
    if (GuaGuaLe* card = Card("SetPokerBack")) card->SetTexture(tt);
}

void GuaGuaLeUI::OnPointerDown(engine::PointerEventData& eventData) {
    if (GuaGuaLe* card = _ggl.TryGet()) card->OnPointerDown(eventData);
}

void GuaGuaLeUI::OnPointerUp(engine::PointerEventData& eventData) {
    if (GuaGuaLe* card = _ggl.TryGet()) card->OnPointerUp(eventData);
}

void GuaGuaLeUI::OnPointerClick(engine::PointerEventData&) {
    const double now = engine::Time::realtimeSinceStartup();
    if (_lastClickTime > 0 && now - _lastClickTime < kDoubleTapSeconds)
        if (GuaGuaLe* card = _ggl.TryGet()) card->NotifyOpened(false);
    _lastClickTime = now;
}
