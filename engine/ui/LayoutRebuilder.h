#pragma once
// Keeps UI layouts up to date: every engine has one (a startup system), which runs Rebuild in the
// render phase of each frame, before drawing (FrameOrder::kLayout), and hears of the rectangles'
// changes as the engine's RectChangeListener.
//
// The layout components (LayoutElement, the layout groups, ContentSizeFitter) and canvases register
// here while they are enabled. Changes mark what they reach, and Rebuild does only what is marked:
//
// - a child's layout input (its LayoutElement, or the sizes of a group that does not control them)
//   marks the groups above that size themselves from their children, as far up as the sizes depend
//   on it; a grid's cells are not its input, so a change inside one cell stops at the grid;
// - a rectangle whose size changed marks its own group and the groups of the descendants stretched
//   with it;
// - a driven child whose values someone else changed is placed again on its own (by a grid) or with
//   its siblings (by a horizontal or vertical group);
// - a change of a group's settings or children (added, removed, reordered, activated) marks the group;
// - a graphic that reports layout sizes (Image, Text: ILayoutElement) whose LayoutInputKey changed, or
//   that was enabled or disabled, is a change of its object's layout input; keys are read once a
//   frame in Rebuild and whenever the graphic's rectangle is resized.
//
// Rebuild then computes the marked groups' sizes bottom-up and places children top-down, width first
// and height second, as a full layout does. Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Handle.h"
#include "engine/core/RectChangeListener.h"

namespace engine {

class Canvas;
class Component;
class ContentSizeFitter;
class Engine;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectTransform;

class LayoutRebuilder : public EngineSystem, public RectChangeListener {
public:
    // What one Rebuild did.
    struct Stats {
        int groupsMeasured = 0;   // group size computations, per axis
        int controllersRun = 0;   // layout groups and fitters that set rectangles, per axis
        int childrenPlaced = 0;   // rectangles placed by a group, per axis
        int passes = 0;
    };
    // Who changed a rectangle: anyone, the layout group of its parent, or its own ContentSizeFitter.
    using Driver = RectDriver;

    explicit LayoutRebuilder(Engine& engine);
    ~LayoutRebuilder() override;

    // The rebuilder of `engine`, of the component's engine.
    static LayoutRebuilder& Of(Engine& engine);
    static LayoutRebuilder* Of(const Component& component);
    // Marks the layout at `rect` as changed: its own group and fitter, and what its sizes reach.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out everything at and below `rect` now, and whatever else is marked.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    // Brings canvases and marked layouts up to date.
    Stats Rebuild();
    // Lays out what is marked, leaving the canvases' rectangles as they are: the renderer calls it
    // after fitting a canvas to the picture it draws into.
    Stats RebuildMarked();

    // Notifications from the rectangles and the layout components.
    void OnRectChanged(RectTransform& rect, bool sizeChanged, Driver driver) override;
    void OnLayoutInputChanged(RectTransform& rect);  // its LayoutElement's values or its activity
    void OnGroupChanged(RectTransform& rect);        // a group's settings
    void OnFitterChanged(RectTransform& rect);

    void Register(LayoutElement& element);
    void Register(LayoutGroup& group);
    void Register(ContentSizeFitter& fitter);
    void Register(Canvas& canvas);
    // A graphic that reports layout sizes through `sizes` (the graphic itself), while it is enabled.
    void Register(Graphic& graphic, const ILayoutElement& sizes);
    void Unregister(Graphic& graphic);
    void Unregister(LayoutElement& element);
    void Unregister(LayoutGroup& group);
    void Unregister(ContentSizeFitter& fitter);
    void Unregister(Canvas& canvas);

    // The enabled layout components of `rect`'s object, or nullptr.
    LayoutElement* ElementOf(const RectTransform& rect) const;
    LayoutGroup* GroupOf(const RectTransform& rect) const;
    const ILayoutElement* GraphicOf(const RectTransform& rect) const;
    // The rebuild in progress counts a child placed.
    void CountPlaced() { ++_stats.childrenPlaced; }

private:
    struct Node {
        Handle<RectTransform> rect;
        Handle<LayoutGroup> group;
        Handle<ContentSizeFitter> fitter;
        Handle<LayoutElement> element;
        Handle<Graphic> graphic;
        const ILayoutElement* graphicSizes = nullptr;  // the graphic, while `graphic` is alive
        std::uint64_t graphicKey = 0;                  // its LayoutInputKey when last read
        bool inputDirty = false;   // the group's sizes must be computed again
        bool layoutDirty = false;  // the group and fitter must set their rectangles again
        bool queued = false;
        bool inPass = false;       // in the running pass (at workIndex)
        bool markedAgain = false;  // marked during it for the next one
        int workIndex = -1;
        std::vector<Handle<RectTransform>> movedChildren;  // driven children changed by someone else
    };

    // A node in the running pass, with the steps it takes in it.
    struct Work {
        Node* node = nullptr;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        int depth = 0;
        bool input = false;
        bool layout[2] = {false, false};
        int done = 0;  // of the pass's four steps: width sizes, width placement, height sizes, height placement
        std::vector<RectTransform*> moved;
    };

    Node* Find(const RectTransform& rect);
    const Node* Find(const RectTransform& rect) const;
    Node& Ensure(RectTransform& rect);
    // Forgets a node that has nothing left to lay out (only its address is used).
    void Release(const RectTransform* rect);
    void Queue(Node& node);
    void Mark(Node& node, bool input, bool layout);
    void MarkInput(RectTransform& rect);
    void MarkLayout(RectTransform& rect);
    // A rectangle's size changed: its group, and the groups of descendants stretched with it.
    void Resized(RectTransform& rect, bool includingOwn);
    void UpdateCanvases();
    // Reads the graphics' keys (see above); true when `node`'s changed.
    bool GraphicChanged(Node& node);
    void PollGraphics();
    void PollChildren();
    void RunPass();

    Engine& _engine;
    FrameHook _hook;
    std::unordered_map<const RectTransform*, Node> _nodes;
    std::vector<const RectTransform*> _queue;
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<LayoutGroup>> _groups;  // the enabled groups, whose children are checked each frame
    std::vector<const RectTransform*> _graphics;  // the rectangles of registered graphics, read each frame
    Stats _stats;
    std::vector<Work>* _work = nullptr;  // the running pass
    int _phase = 0;
};

}  // namespace engine
