#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

// Enough for a fitter inside a group inside a fitter to settle; what is still marked after this waits
// for the next frame rather than letting a layout that never settles stall the frame.
constexpr int kMaxPasses = 8;

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* at = t.parent(); at; at = at->parent()) ++depth;
    return depth;
}

bool Stretched(const RectTransform& rect) {
    return rect.anchorMin().x != rect.anchorMax().x || rect.anchorMin().y != rect.anchorMax().y;
}

}  // namespace

namespace {
const bool registered = Engine::RegisterStartupSystem<LayoutRebuilder>();
}

LayoutRebuilder::LayoutRebuilder(Engine& engine)
    : _engine(engine), _hook(engine.AddFrameHook(FramePhase::Render, [this] { Rebuild(); }, FrameOrder::kLayout)) {
    (void)registered;
    engine.SetRectChangeListener(this);
}

LayoutRebuilder::~LayoutRebuilder() {
    if (_engine.rectChangeListener() == this) _engine.SetRectChangeListener(nullptr);
}

LayoutRebuilder& LayoutRebuilder::Of(Engine& engine) { return engine.System<LayoutRebuilder>(); }

LayoutRebuilder* LayoutRebuilder::Of(const Component& component) {
    return &component.gameObject().engine().System<LayoutRebuilder>();
}

LayoutRebuilder::Node* LayoutRebuilder::Find(const RectTransform& rect) {
    auto it = _nodes.find(&rect);
    return it == _nodes.end() ? nullptr : &it->second;
}

const LayoutRebuilder::Node* LayoutRebuilder::Find(const RectTransform& rect) const {
    auto it = _nodes.find(&rect);
    return it == _nodes.end() ? nullptr : &it->second;
}

LayoutRebuilder::Node& LayoutRebuilder::Ensure(RectTransform& rect) {
    Node& node = _nodes[&rect];
    if (node.rect.Raw() != &rect || !node.rect) {
        node = Node{};
        node.rect = Handle<RectTransform>(rect);
    }
    return node;
}

void LayoutRebuilder::Release(const RectTransform* rect) {
    auto it = _nodes.find(rect);
    if (it == _nodes.end()) return;
    const Node& node = it->second;
    if (!node.group && !node.fitter && !node.element && !node.graphic && !node.queued) _nodes.erase(it);
}

LayoutElement* LayoutRebuilder::ElementOf(const RectTransform& rect) const {
    const Node* node = Find(rect);
    return node ? node->element.TryGet() : nullptr;
}

LayoutGroup* LayoutRebuilder::GroupOf(const RectTransform& rect) const {
    const Node* node = Find(rect);
    return node ? node->group.TryGet() : nullptr;
}

const ILayoutElement* LayoutRebuilder::GraphicOf(const RectTransform& rect) const {
    const Node* node = Find(rect);
    return node && node->graphic ? node->graphicSizes : nullptr;
}

bool LayoutRebuilder::GraphicChanged(Node& node) {
    if (!node.graphic) return false;
    const std::uint64_t key = node.graphicSizes->LayoutInputKey();
    return std::exchange(node.graphicKey, key) != key;
}

void LayoutRebuilder::PollGraphics() {
    std::erase_if(_graphics, [&](const RectTransform* rect) {
        Node* node = Find(*rect);
        if (!node || !node->graphic || !node->rect) {
            Release(rect);
            return true;
        }
        if (GraphicChanged(*node)) OnLayoutInputChanged(node->rect.Get());
        return false;
    });
}

void LayoutRebuilder::Queue(Node& node) {
    if (node.inPass) {
        node.markedAgain = true;  // queued again once the pass is over
        return;
    }
    if (node.queued) return;
    node.queued = true;
    _queue.push_back(node.rect.Raw());
}

void LayoutRebuilder::Mark(Node& node, bool input, bool layout) {
    if (node.inPass) {
        // Taken into the steps of the running pass that have yet to run for the node, if those cover it;
        // else the node goes again in the next pass.
        Work& w = (*_work)[static_cast<std::size_t>(node.workIndex)];
        const bool inputCovered = !input || w.done == 0;
        const bool layoutCovered = !layout || w.done <= 1 || (_phase >= 2 && w.done <= 3);
        if (inputCovered && layoutCovered) {
            if (input) w.input = true;
            if (layout) {
                if (w.done <= 1) w.layout[0] = true;
                w.layout[1] = true;
            }
            return;
        }
    }
    if (input) node.inputDirty = true;
    if (layout) node.layoutDirty = true;
    Queue(node);
}

void LayoutRebuilder::MarkLayout(RectTransform& rect) {
    Node* node = Find(rect);
    if (!node || (!node->group && !node->fitter)) return;
    Mark(*node, false, true);
}

void LayoutRebuilder::MarkInput(RectTransform& rect) {
    // Up the parents for as long as a group's sizes depend on the sizes below it.
    for (RectTransform* at = &rect; at;) {
        Node* node = Find(*at);
        LayoutGroup* group = node ? node->group.TryGet() : nullptr;
        if (!group && !(node && node->fitter)) return;
        const bool known = node->inputDirty && node->queued && !node->inPass;
        Mark(*node, true, true);
        if (known) return;  // what lies above was marked with it
        // The layout sizes of `at` changed: the parent's group sees them if it sizes itself from them.
        auto* parent = dynamic_cast<RectTransform*>(at->parent());
        LayoutGroup* above = parent ? GroupOf(*parent) : nullptr;
        if (!above || !above->UsesChildLayoutSizes()) return;
        at = parent;
    }
}

void LayoutRebuilder::OnLayoutInputChanged(RectTransform& rect) {
    if (Node* node = Find(rect); node && node->fitter) Mark(*node, false, true);  // a fitter reads the element
    auto* parent = dynamic_cast<RectTransform*>(rect.parent());
    if (!parent) return;
    if (LayoutGroup* group = GroupOf(*parent); group && group->UsesChildLayoutSizes()) MarkInput(*parent);
}

void LayoutRebuilder::OnGroupChanged(RectTransform& rect) { MarkInput(rect); }

void LayoutRebuilder::OnFitterChanged(RectTransform& rect) { MarkLayout(rect); }

void LayoutRebuilder::OnRectChanged(RectTransform& rect, bool sizeChanged, Driver driver) {
    // A fitter sizes its rectangle just before the group on the same object runs: only what is
    // stretched below needs telling.
    if (sizeChanged) Resized(rect, driver != Driver::Self);
    if (driver == Driver::Parent) return;
    auto* parent = dynamic_cast<RectTransform*>(rect.parent());
    Node* parentNode = parent ? Find(*parent) : nullptr;
    LayoutGroup* group = parentNode ? parentNode->group.TryGet() : nullptr;
    if (!group) return;
    if (sizeChanged && group->UsesChildRectSize()) {
        MarkInput(*parent);
    } else if (driver == Driver::None) {
        // Someone moved a child that the group places: it goes back to its place.
        auto& moved = parentNode->movedChildren;
        if (std::none_of(moved.begin(), moved.end(), [&](const Handle<RectTransform>& m) { return m.Raw() == &rect; }))
            moved.emplace_back(rect);
        if (parentNode->inPass) parentNode->markedAgain = true;
        else Queue(*parentNode);
    }
}

void LayoutRebuilder::Resized(RectTransform& rect, bool includingOwn) {
    // A label's preferred height follows its width. Its own fitter sizes it before reading it, so a
    // resize by the fitter only updates the key.
    Node* node = Find(rect);
    if (node && GraphicChanged(*node) && includingOwn) OnLayoutInputChanged(rect);
    if (node && includingOwn) {
        if (LayoutGroup* group = node->group.TryGet(); group && group->UsesOwnSize()) MarkInput(rect);
        else MarkLayout(rect);
    }
    for (Transform* child : rect.children())
        if (auto* c = dynamic_cast<RectTransform*>(child); c && Stretched(*c)) Resized(*c, true);
}

void LayoutRebuilder::Register(LayoutElement& element) {
    auto* rect = dynamic_cast<RectTransform*>(&element.transform());
    if (!rect) return;
    Ensure(*rect).element = Handle<LayoutElement>(element);
    OnLayoutInputChanged(*rect);
    if (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent && element.ignoreLayout())
        OnGroupChanged(*parent);
}

void LayoutRebuilder::Unregister(LayoutElement& element) {
    auto* rect = dynamic_cast<RectTransform*>(&element.transform());
    Node* node = rect ? Find(*rect) : nullptr;
    if (!node || node->element.Raw() != &element) return;
    node->element = {};
    OnLayoutInputChanged(*rect);
    if (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent && element.ignoreLayout())
        OnGroupChanged(*parent);
    Release(rect);
}

void LayoutRebuilder::Register(LayoutGroup& group) {
    auto* rect = dynamic_cast<RectTransform*>(&group.transform());
    if (!rect) return;
    Ensure(*rect).group = Handle<LayoutGroup>(group);
    _groups.emplace_back(group);
    MarkInput(*rect);
}

void LayoutRebuilder::Unregister(LayoutGroup& group) {
    auto* rect = dynamic_cast<RectTransform*>(&group.transform());
    Node* node = rect ? Find(*rect) : nullptr;
    if (!node || node->group.Raw() != &group) return;
    node->group = {};
    node->movedChildren.clear();
    std::erase_if(_groups, [&](const Handle<LayoutGroup>& g) { return g.Raw() == &group; });
    // What sized itself from this group's sizes now sees 0.
    OnLayoutInputChanged(*rect);
    Release(rect);
}

void LayoutRebuilder::Register(ContentSizeFitter& fitter) {
    auto* rect = dynamic_cast<RectTransform*>(&fitter.transform());
    if (!rect) return;
    Ensure(*rect).fitter = Handle<ContentSizeFitter>(fitter);
    MarkLayout(*rect);
}

void LayoutRebuilder::Unregister(ContentSizeFitter& fitter) {
    auto* rect = dynamic_cast<RectTransform*>(&fitter.transform());
    Node* node = rect ? Find(*rect) : nullptr;
    if (!node || node->fitter.Raw() != &fitter) return;
    node->fitter = {};
    Release(rect);
}

void LayoutRebuilder::Register(Graphic& graphic, const ILayoutElement& sizes) {
    auto* rect = dynamic_cast<RectTransform*>(&graphic.transform());
    if (!rect) return;
    Node& node = Ensure(*rect);
    const bool known = node.graphic.Raw() != nullptr;
    node.graphic = Handle<Graphic>(graphic);
    node.graphicSizes = &sizes;
    node.graphicKey = sizes.LayoutInputKey();
    if (!known && std::find(_graphics.begin(), _graphics.end(), rect) == _graphics.end()) _graphics.push_back(rect);
    OnLayoutInputChanged(*rect);
}

void LayoutRebuilder::Unregister(Graphic& graphic) {
    auto* rect = dynamic_cast<RectTransform*>(&graphic.transform());
    Node* node = rect ? Find(*rect) : nullptr;
    if (!node || node->graphic.Raw() != &graphic) return;
    node->graphic = {};
    node->graphicSizes = nullptr;
    OnLayoutInputChanged(*rect);
    std::erase(_graphics, rect);
    Release(rect);
}

void LayoutRebuilder::Register(Canvas& canvas) {
    for (auto& c : _canvases)
        if (c.Raw() == &canvas) return;
    _canvases.emplace_back(canvas);
}

void LayoutRebuilder::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Handle<Canvas>& c) { return c.Raw() == &canvas || !c; });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    LayoutRebuilder* rebuilder = Of(rect);
    if (!rebuilder) return;
    rebuilder->MarkInput(rect);
    rebuilder->MarkLayout(rect);
    rebuilder->OnLayoutInputChanged(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    LayoutRebuilder* rebuilder = Of(rect);
    if (!rebuilder) return;
    std::vector<RectTransform*> stack{&rect};
    while (!stack.empty()) {
        RectTransform* at = stack.back();
        stack.pop_back();
        rebuilder->MarkInput(*at);
        rebuilder->MarkLayout(*at);
        for (Transform* child : at->children())
            if (auto* c = dynamic_cast<RectTransform*>(child)) stack.push_back(c);
    }
    rebuilder->Rebuild();
}

void LayoutRebuilder::UpdateCanvases() {
    std::erase_if(_canvases, [](const Handle<Canvas>& c) { return !c; });
    for (auto& handle : std::vector<Handle<Canvas>>(_canvases))
        if (Canvas* canvas = handle.TryGet(); canvas && canvas->isActiveAndEnabled()) canvas->UpdateRootRect();
}

void LayoutRebuilder::PollChildren() {
    // A group that is not active now is marked when it is enabled again: only its snapshot matters.
    std::erase_if(_groups, [](const Handle<LayoutGroup>& g) { return !g; });
    for (auto& handle : _groups) {
        LayoutGroup& group = handle.Get();
        if (group.ChildrenChanged() && group.isActiveAndEnabled())
            if (auto* rect = dynamic_cast<RectTransform*>(&group.transform())) MarkInput(*rect);
    }
}

void LayoutRebuilder::RunPass() {
    std::vector<Work> work;
    for (const RectTransform* key : std::exchange(_queue, {})) {
        auto it = _nodes.find(key);
        if (it == _nodes.end()) continue;
        Node& node = it->second;
        node.queued = false;
        RectTransform* rect = node.rect.TryGet();
        LayoutGroup* group = node.group.TryGet();
        ContentSizeFitter* fitter = node.fitter.TryGet();
        if (group && !group->isActiveAndEnabled()) group = nullptr;
        if (fitter && !fitter->isActiveAndEnabled()) fitter = nullptr;
        Work w;
        w.node = &node;
        w.group = group;
        w.fitter = fitter;
        w.input = node.inputDirty;
        w.layout[0] = w.layout[1] = node.layoutDirty;
        for (auto& moved : std::exchange(node.movedChildren, {}))
            if (RectTransform* m = moved.TryGet(); m && m->parent() == rect) w.moved.push_back(m);
        node.inputDirty = node.layoutDirty = false;
        if (!rect || (!group && !fitter)) {
            Release(key);
            continue;
        }
        w.depth = Depth(*rect);
        work.push_back(std::move(w));
    }
    std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.depth < b.depth; });
    for (std::size_t i = 0; i < work.size(); ++i) {
        work[i].node->inPass = true;
        work[i].node->markedAgain = false;
        work[i].node->workIndex = static_cast<int>(i);
    }
    _work = &work;

    for (int axis = 0; axis < 2; ++axis) {
        // Sizes bottom-up, so that a group reads its children's new sizes; placements top-down, so that a
        // child is placed in its parent's new rectangle. Placing a child may mark it: Mark takes that
        // into the steps still to run.
        _phase = 2 * axis;
        for (auto it = work.rbegin(); it != work.rend(); ++it) {
            if (it->input && it->group) {
                if (axis == 0) it->group->CalculateLayoutInputHorizontal();
                else it->group->CalculateLayoutInputVertical();
                ++_stats.groupsMeasured;
            }
            it->done = _phase + 1;
        }
        _phase = 2 * axis + 1;
        for (Work& w : work) {
            if (w.fitter && w.layout[axis]) {
                if (axis == 0) w.fitter->SetLayoutHorizontal();
                else w.fitter->SetLayoutVertical();
                ++_stats.controllersRun;
            }
            if (w.group && w.layout[axis]) {
                if (axis == 0) w.group->SetLayoutHorizontal();
                else w.group->SetLayoutVertical();
                ++_stats.controllersRun;
            } else if (w.group && !w.moved.empty()) {
                w.group->PlaceAgain(w.moved, axis);
                ++_stats.controllersRun;
            }
            w.done = _phase + 1;
        }
    }

    _work = nullptr;
    for (Work& w : work) {
        w.node->inPass = false;
        if (std::exchange(w.node->markedAgain, false)) Queue(*w.node);
    }
}

LayoutRebuilder::Stats LayoutRebuilder::Rebuild() {
    UpdateCanvases();
    return RebuildMarked();
}

LayoutRebuilder::Stats LayoutRebuilder::RebuildMarked() {
    _stats = {};
    PollGraphics();
    PollChildren();
    while (!_queue.empty() && _stats.passes < kMaxPasses) {
        ++_stats.passes;
        RunPass();
    }
    return _stats;
}

}  // namespace engine
