#pragma once
// A behaviour that draws with the immediate-mode GUI (GUI.h): its OnGUI runs once for every screen
// frame the renderer draws, while it is enabled and its object active, and what it draws there goes
// on top of everything else. Implement it beside engine::Behaviour:
//
//   class GUIShowFPS : public engine::Behaviour, public engine::IOnGUIHandler {
//       void OnGUI() override { engine::GUI::Label({2, 10, 800, 80}, _text, _style); }
//   };

namespace engine {

class IOnGUIHandler {
public:
    virtual ~IOnGUIHandler() = default;
    virtual void OnGUI() = 0;

protected:
    IOnGUIHandler() = default;
    IOnGUIHandler(const IOnGUIHandler&) = default;
    IOnGUIHandler& operator=(const IOnGUIHandler&) = default;
};

}  // namespace engine
