#pragma once
// Paging by swipes over a one-row or one-column grid (a carousel): the grid's content follows the
// finger along one axis, and when the finger lifts it glides (0.5 s, OutQuad) to the next or previous
// whole item, the grid's cell size being the step. Drags are ignored during the glide, and until
// SetGridTransform has taken the grid's rectangle as the content. The item index stays within the
// items the content holds.
//
// Scene files name it "ScrollEffectTool", with the fields scrollType ("Horizontal", "Vertical"), grid
// (a reference to the GridLayoutGroup) and scrollSensitivity (0.01 to 1, default 0.333: the smaller,
// the shorter the swipe that pages). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine {
class CloneMap;
class FieldReader;
}  // namespace engine

class ScrollEffectTool : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    ENGINE_TYPE_NAME("ScrollEffectTool")
    enum class ScrollType : std::int32_t { Horizontal = 0, Vertical = 1 };

    ScrollType scrollType = ScrollType::Horizontal;
    engine::Handle<engine::GridLayoutGroup> grid;
    float scrollSensitivity() const { return _scrollSensitivity; }
    // 0.01 to 1; anything else is refused with std::invalid_argument.
    void SetScrollSensitivity(float value);

    engine::Handle<engine::RectTransform> content;
    float rectMaxSize = 0;
    bool isGridMoving = false;
    engine::Vector3 movingTarget;
    std::int32_t itemIndex = 0;
    std::function<void()> endDragCallBack;

    std::int32_t GetItemIndex() const { return itemIndex; }
    // Kept within [0, last item] once the content is known, at 0 or above before.
    void SetItemIndex(std::int32_t index);
    // Replaces the callback, called after every snap decision (none: nothing is called).
    void SetCallBack(std::function<void()> action) { endDragCallBack = std::move(action); }
    // Takes the grid's rectangle as the content and its size along the axis. Without a grid, nothing.
    void SetGridTransform();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void ReadFields(ScrollEffectTool& tool, engine::FieldReader& fields);
    static void CopyFields(const ScrollEffectTool& from, ScrollEffectTool& to, const engine::CloneMap& map);

private:
    // False while a glide runs; a glide that ended any way (its tween killed included) is over.
    bool Idle();
    float CellSize() const;
    std::int32_t LastItem(float cell) const;

    float _scrollSensitivity = 0.333f;
    std::shared_ptr<engine::Tween> _snap;
};

template <>
struct engine::EnumNames<ScrollEffectTool::ScrollType> {
    static constexpr EnumName<ScrollEffectTool::ScrollType> values[] = {
        {"Horizontal", ScrollEffectTool::ScrollType::Horizontal}, {"Vertical", ScrollEffectTool::ScrollType::Vertical}};
};
