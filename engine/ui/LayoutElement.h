#pragma once
// Sizes that a UI object asks of the layout group above it: minimum, preferred and flexible width and
// height (a negative value leaves that size to the object's own group, if any, or 0), or none at all
// with ignoreLayout. A change marks the layouts it reaches (LayoutRebuilder). Scene files name it
// "LayoutElement", with the fields ignoreLayout, minWidth, minHeight, preferredWidth,
// preferredHeight, flexibleWidth, flexibleHeight and layoutPriority.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    ENGINE_TYPE_NAME("LayoutElement")

    bool ignoreLayout() const { return _ignoreLayout; }
    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetIgnoreLayout(bool value);
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    void SetLayoutPriority(int value);

    static void ReadFields(LayoutElement& element, FieldReader& fields);
    static void CopyFields(const LayoutElement& from, LayoutElement& to, const CloneMap& map);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);
    void Changed();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _layoutPriority = 1;
};

}  // namespace engine
