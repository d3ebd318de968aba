#include "app/main/SplashEcho.h"

#include "engine/core/Debug.h"

void SplashEcho::Show(engine::Engine& engine) {
    // The view is looked up once, in the start scene; a scene without one, or the scripts replacing
    // it, leaves nothing to show.
    if (!_lookedUp) {
        _lookedUp = true;
        const auto views = engine.FindObjectsOfType<StartSplashView>();
        if (!views.empty()) _view = engine::Handle<StartSplashView>(views.front());
    }
    const StartSplashView* view = _view.TryGet();
    if (!view) return;
    std::string line = view->_tipText ? view->_tipText->text : std::string();
    if (view->_progressSlider && view->_progressSlider->gameObject().activeSelf()) {
        const std::string percent = view->_percentText ? view->_percentText->text : std::string();
        line += "  [" + percent + "]";
    }
    if (line == _last) return;
    _last = line;
    engine::Debug::Log("splash: " + line);
}
