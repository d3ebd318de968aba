#pragma once
// The panel of a scratch card: takes the pointer's presses and releases for its cover (GuaGuaLe),
// shows the picture under it, and reports a double tap (two clicks within 0.5 s of real time) to the
// cover's opened listeners with false, so that the owner can open the card at once. Scene files name it
// "GuaGuaLeUI", with the fields _pokerImage (the Image under the cover) and _ggl (the cover). Main
// thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "ui/GuaGuaLe.h"

namespace engine {
class CloneMap;
class FieldReader;
}

class GuaGuaLeUI : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME("GuaGuaLeUI")

    static constexpr double kDoubleTapSeconds = 0.5;

    GuaGuaLe* card() const { return _ggl.TryGet(); }
    void SetCard(GuaGuaLe* card) { _ggl = engine::Handle<GuaGuaLe>(card); }
    engine::Image* pokerImage() const { return _pokerImage.TryGet(); }
    void SetPokerImage(engine::Image* image) { _pokerImage = engine::Handle<engine::Image>(image); }

    // Adds `ac` to the cover's opened listeners; earlier ones stay.
    void SetGglCallback(GuaGuaLe::OpenedCallback ac);
    // A new card, then the panel shown.
    void ResetAndOpen();
    // Shows `spr` under the cover.
    void UpdateData(engine::Sprite* spr);
    // Sets the cover's texture.
    void SetPokerBack(engine::Texture2D* tt);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void ReadFields(GuaGuaLeUI& panel, engine::FieldReader& fields);
    static void CopyFields(const GuaGuaLeUI& from, GuaGuaLeUI& to, const engine::CloneMap& map);

private:
    // The cover, or nullptr after an error line naming what was asked of it.
    GuaGuaLe* Card(const char* what) const;

    engine::Handle<engine::Image> _pokerImage;
    engine::Handle<GuaGuaLe> _ggl;
    double _lastClickTime = 0;
};
