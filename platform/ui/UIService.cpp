/*
 * Drives the interface once per frame and answers which graphics lie under a screen point. In the
 * input phase it refreshes the root canvases, rebuilds queued layouts and then lets the pointer
 * module process input; at the end of the frame it repeats the first two steps. Canvases and event
 * systems register themselves here and are held by handles, which go empty when the object dies,
 * so the lists are pruned as they are used. RaycastAll walks the trees of the root canvases and
 * sorts the hits front to back.
 */
#include "platform/ui/UIService.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Drops handles whose object is gone; the others keep their order, which the canvas and event
// system lists depend on.
template <class T>
void Prune(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

// Groups that do not block raycasts, groups faded out completely and masks the point is
// outside of keep a graphic from the pointer; checked from the graphic up to its root canvas.
bool PassesFilters(const Graphic& graphic, Vector2 screen, const GameObject& root) {
    // Group alphas multiply on the way up: 0.5 inside 0.5 gives 0.25 and still takes the pointer,
    // while a single 0 blocks it.
    float alpha = 1.0f;
    bool groupsDone = false;
    for (const GameObject* go = &graphic.gameObject(); go; go = go->parent()) {
        bool ignoreParents = false;
        for (const auto& c : go->components()) {
            if (!c->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                // Once a group has cut off its parents, groups higher up are skipped, but raycast
                // filters higher up still count.
                if (!groupsDone) {
                    if (!group->blocksRaycasts()) {
                        return false;
                    }
                    alpha *= group->alpha();
                    ignoreParents = ignoreParents || group->ignoreParentGroups();
                }
            } else if (const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get())) {
                if (!filter->IsRaycastLocationValid(screen)) {
                    return false;
                }
            }
        }
        // Set after the object's components are done, so that a second group on the same object as
        // the ignoring one is still applied.
        groupsDone = groupsDone || ignoreParents;
        if (go == &root) {
            break;
        }
    }
    return alpha > 0.0f;
}

// A raycast result together with the two sort keys it does not carry itself.
struct Hit {
    RaycastResult result;
    bool overlay;
    int canvasIndex;
};

// Walks one root canvas depth first and appends its hits. The depth counter runs through the whole
// walk, so a fresh collector is needed for each root.
class Collector {
  public:
    Collector(Vector2 screen, const Canvas& root, int canvasIndex, std::vector<Hit>& hits)
        : screen_(screen), root_(root), canvasIndex_(canvasIndex), hits_(hits) {}

    void Visit(const GameObject& go, const Canvas& owner, const Canvas& sorting) {
        // An inactive object hides its whole subtree, and the graphics in it take no depth
        // numbers.
        if (!go.activeSelf()) {
            return;
        }
        // On the root object the canvas given to the collector is used, without searching for
        // another one there.
        const Canvas* own = &go == &root_.gameObject() ? &root_ : nullptr;
        if (!own) {
            for (Canvas* c : go.GetComponents<Canvas>()) {
                if (c->isActiveAndEnabled()) {
                    own = c;
                    break;
                }
            }
        }
        const Canvas& nowOwner = own ? *own : owner;
        // A nested canvas changes the sorting order of its subtree only when it overrides sorting;
        // otherwise the order from above carries on.
        const Canvas& nowSorting = own && own->overrideSorting() ? *own : sorting;
        if (own) {
            // A canvas does not inherit this from its parent: it needs an enabled raycaster on its
            // own object.
            raycasting_ = false;
            for (GraphicRaycaster* r : go.GetComponents<GraphicRaycaster>()) {
                raycasting_ = raycasting_ || r->isActiveAndEnabled();
            }
        }
        const bool raycasting = raycasting_;
        for (Graphic* g : go.GetComponents<Graphic>()) {
            // Counted even for graphics that cannot be hit, so that depth follows the hierarchy: a
            // parent gets 0, its first child 1, that child's child 2 and the second child 3.
            const int depth = depth_++;
            if (raycasting && g->isActiveAndEnabled() && g->raycastTarget() &&
                g->Raycast(screen_) && PassesFilters(*g, screen_, root_.gameObject())) {
                Add(*g, depth, nowSorting);
            }
        }
        for (const auto& child : go.children()) {
            Visit(*child, nowOwner, nowSorting);
        }
        raycasting_ = raycasting;
    }

  private:
    void Add(Graphic& g, int depth, const Canvas& sorting) {
        RaycastResult r;
        r.gameObject = &g.gameObject();
        r.graphic = &g;
        r.sortingOrder = sorting.sortingOrder();
        r.depth = depth;
        r.screenPosition = screen_;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(g.rectTransform(), screen_,
                                                                 r.worldPosition);
        // Whether a hit counts as overlay depends on the root canvas, even when a nested canvas
        // supplies the sorting order.
        hits_.push_back({r, root_.renderMode() == RenderMode::ScreenSpaceOverlay, canvasIndex_});
    }

    Vector2 screen_;
    const Canvas& root_;
    int canvasIndex_;
    std::vector<Hit>& hits_;
    int depth_ = 0;
    bool raycasting_ = false;
};

}  // namespace

UIService::UIService(Runtime& runtime)
    : runtime_(runtime), pointers_(std::make_unique<PointerInputModule>(*this)) {
    // Input first: the hooks of one phase run in the order they were added.
    InputService& input = runtime.Service<InputService>();
    // Gives input code the screen centre of an interface object, and no position for an object
    // without a RectTransform.
    input.objectToScreen = [](const GameObject& go) -> std::optional<Vector2> {
        const auto* rt = go.GetComponent<RectTransform>();
        return rt ? RectTransformUtility::ScreenCenter(*rt) : std::nullopt;
    };
    runtime.AddHook(Phase::Input, [this] { OnInput(); });
    runtime.AddHook(Phase::EndOfFrame, [this] { OnEndOfFrame(); });
}

// Defined here, where PointerInputModule is a complete type, as the unique_ptr needs that to
// delete it.
UIService::~UIService() = default;

UIService& UIService::Current() {
    return Runtime::Current().Service<UIService>();
}

// The variant for callers that may run without a runtime; null is a normal answer.
UIService* UIService::TryCurrent() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->TryService<UIService>() : nullptr;
}

// ---- frame ----

void UIService::OnInput() {
    // The order matters: layouts build on refreshed canvases, and pointers must be tested against
    // rectangles that are up to date.
    RefreshCanvases();
    RebuildLayouts();
    pointers_->Process(runtime_.Service<InputService>());
}

void UIService::OnEndOfFrame() {
    // Picks up layout requests queued since the input phase, for example by game code that ran in
    // between.
    RefreshCanvases();
    RebuildLayouts();
}

// ---- canvases ----

void UIService::Register(Canvas& canvas) {
    Prune(canvases_);
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(&canvas);
    }
}

void UIService::Unregister(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

// Keeps registration order, which RaycastAll uses to break ties between canvases.
std::vector<Canvas*> UIService::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& h : canvases_) {
        if (h && h->isActiveAndEnabled() && h->isRootCanvas()) {
            roots.push_back(h.get());
        }
    }
    return roots;
}

void UIService::RefreshCanvases() {
    for (Canvas* c : rootCanvases()) {
        c->Refresh();
    }
}

// ---- layout ----

void UIService::QueueLayoutRebuild(RectTransform& root) {
    // Requests made during a rebuild go to a second queue, as the running pass works on a list it
    // has already taken. A root already waiting in the chosen queue is not added again.
    auto& queue = rebuilding_ ? nextLayoutQueue_ : layoutQueue_;
    if (std::find(queue.begin(), queue.end(), &root) == queue.end()) {
        queue.emplace_back(&root);
    }
}

void UIService::RebuildLayouts() {
    // A rebuild that ends up here again must not start a second pass inside the first.
    if (rebuilding_) {
        return;
    }
    rebuilding_ = true;
    auto queue = std::move(layoutQueue_);
    layoutQueue_ = std::move(nextLayoutQueue_);
    nextLayoutQueue_.clear();
    // Deeper roots first would be rebuilt again by their ancestors; order by depth, shallow
    // first, so that each rectangle is set from the top down.
    Prune(queue);
    // Empty handles must be gone by now, because the comparison dereferences them. Depth is the
    // number of ancestors, so a top-level object has 0 and its grandchild 2; equal depths keep the
    // order of the requests.
    std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
        auto depth = [](const RectTransform& rt) {
            int d = 0;
            for (const GameObject* go = rt.gameObject().parent(); go; go = go->parent()) {
                ++d;
            }
            return d;
        };
        return depth(*a) < depth(*b);
    });
    for (const auto& root : queue) {
        // Checked again because an earlier rebuild in this pass may have destroyed or deactivated
        // the root. An inactive root is dropped, not kept for later.
        if (root && root->gameObject().activeInHierarchy()) {
            LayoutRebuilder::Rebuild(*root);
        }
    }
    rebuilding_ = false;
    // Requests made during the pass wait for the next call, so a layout that keeps queueing itself
    // cannot hold up the frame.
    for (auto& h : nextLayoutQueue_) {
        layoutQueue_.push_back(std::move(h));
    }
    nextLayoutQueue_.clear();
}

// ---- pointers ----

std::vector<RaycastResult> UIService::RaycastAll(Vector2 screen) const {
    std::vector<Hit> hits;
    int index = 0;
    for (Canvas* root : rootCanvases()) {
        if (root->gameObject().activeInHierarchy()) {
            Collector(screen, *root, index, hits).Visit(root->gameObject(), *root, *root);
        }
        // Counts skipped canvases too, so the index remains the position in the root list.
        ++index;
    }
    // Puts the frontmost hit first. An overlay with order 0 comes before a camera canvas with
    // order 10; among overlays, order 5 comes before 0; on a tie the canvas registered later wins,
    // and within one canvas depth 7 comes before 3.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) {
            return a.overlay;  // overlays draw over everything else
        }
        if (a.result.sortingOrder != b.result.sortingOrder) {
            return a.result.sortingOrder > b.result.sortingOrder;
        }
        if (a.canvasIndex != b.canvasIndex) {
            return a.canvasIndex > b.canvasIndex;
        }
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (const Hit& h : hits) {
        results.push_back(h.result);
    }
    return results;
}

void UIService::SetSelectedGameObject(GameObject* object) {
    if (selecting_ || selected_.get() == object) {
        return;  // a select handler that selects again would recurse
    }
    selecting_ = true;
    const Handle<GameObject> old = selected_;
    // Changed before the handlers run, so both the deselect and the select handler see the new
    // selection. A selection requested by either of them is dropped, not queued.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old.get(),
                                             [](IDeselectHandler& h) { h.OnDeselect(); });
    // Read from the handle again, since a deselect handler may have destroyed the new object.
    ExecuteEvents::Execute<ISelectHandler>(selected_.get(),
                                           [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

// ---- event system components ----

void UIService::Register(EventSystem& system) {
    Prune(eventSystems_);
    if (std::find(eventSystems_.begin(), eventSystems_.end(), &system) == eventSystems_.end()) {
        eventSystems_.emplace_back(&system);
    }
}

void UIService::Unregister(const EventSystem& system) {
    std::erase_if(eventSystems_,
                  [&](const Handle<EventSystem>& h) { return !h || h.get() == &system; });
}

EventSystem* UIService::currentEventSystem() const {
    // The system registered first wins while it is active and enabled; when it is not, the next
    // usable one takes over.
    for (const auto& h : eventSystems_) {
        if (h && h->isActiveAndEnabled()) {
            return h.get();
        }
    }
    return nullptr;
}

}  // namespace engine
