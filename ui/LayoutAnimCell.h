#pragma once
// Shows and hides one cell of an automatic layout with a fade and a height animation, so that the
// neighbouring cells slide into place. Its object carries a CanvasGroup (faded) and a LayoutElement
// (whose preferred height goes to 0 and back); without either, the cell logs an error at wake and
// every call leaves it as it is. A Show or Hide during the other's animation stops that one where it
// is and animates from there.
//
// Scene files name it "LayoutAnimCell", with the fields _fadeTime, _sizeTime, _sizeDelay, _fadeDelay
// (seconds) and _sizeEase (an easing curve's name). Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
class CloneMap;
class FieldReader;
}  // namespace engine

class LayoutAnimCell : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("LayoutAnimCell")

    float _fadeTime = 0.2f;
    float _sizeTime = 0.3f;
    float _sizeDelay = 0.1f;
    float _fadeDelay = 0;
    engine::Ease _sizeEase = engine::Ease::OutQuad;

    bool IsHidden() const { return _isHidden; }
    // Animated.
    void Show();
    void Hide();
    // At once.
    void SetShown();
    void SetHidden();

    engine::Handle<engine::CanvasGroup> _fadeController;
    engine::Handle<engine::LayoutElement> _sizeController;
    float _originWidth = 0;
    float _originHeight = 0;
    engine::Vector2 _shownSize;
    engine::Vector2 _hiddenSize;

    static void ReadFields(LayoutAnimCell& cell, engine::FieldReader& fields);
    static void CopyFields(const LayoutAnimCell& from, LayoutAnimCell& to, const engine::CloneMap& map);

protected:
    void Awake() override;

private:
    // Finds the group and the layout element on the object; false (the cell inert) without both.
    bool Ready();
    void StopTweens();
    void TweenSize(engine::Vector2 to, double delay, bool hiding);
    void TweenAlpha(float to, double delay);

    bool _isHidden = false;
    bool _errorLogged = false;
};
