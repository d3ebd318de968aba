#pragma once
// Sizes its own object's rectangle to the object's minimum or preferred layout size (LayoutUtility),
// per axis, keeping the anchors: a panel that grows with the children of its layout group. Scene files
// name it "ContentSizeFitter", with the fields horizontalFit and verticalFit ("Unconstrained",
// "MinSize", "PreferredSize").

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ENGINE_TYPE_NAME("ContentSizeFitter")

    FitMode horizontalFit() const { return _horizontalFit; }
    FitMode verticalFit() const { return _verticalFit; }
    void SetHorizontalFit(FitMode value);
    void SetVerticalFit(FitMode value);

    // Sizes the rectangle along one axis (the rebuilder calls these).
    void SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

    static void ReadFields(ContentSizeFitter& fitter, FieldReader& fields);
    static void CopyFields(const ContentSizeFitter& from, ContentSizeFitter& to, const CloneMap& map);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr EnumName<ContentSizeFitter::FitMode> values[] = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize},
    };
};

}  // namespace engine
