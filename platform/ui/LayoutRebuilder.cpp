/*
 * Finds which rectangle a layout change must be rebuilt from, and runs the rebuild as four passes
 * over the tree. A mark climbs to the root and hands it to UIService, while Rebuild alternates
 * Calculate, which collects sizes, and Control, which applies them. Layout callbacks may destroy
 * or disable objects on the way, so components and the root are held by handle and checked again
 * before use.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"

namespace engine {

namespace {

// Takes a snapshot, because a callback may change the component list while the caller is still
// going through it.
template <class T>
std::vector<Handle<Component>> Enabled(const GameObject& go) {
    std::vector<Handle<Component>> out;
    for (const auto& c : go.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) {
            out.emplace_back(c.get());
        }
    }
    return out;
}

template <class T>
bool Has(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Checks again that the component is alive and enabled, since an earlier callback may have changed
// that. An exception is logged and stops here, so one failing component does not end the whole
// pass.
template <class T, class F>
void Call(const Handle<Component>& h, F&& f) {
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) {
        try {
            f(*dynamic_cast<T*>(c));
        } catch (...) {
            Debug::LogCaughtException(c->ToString() + " (layout)");
        }
    }
}

template <class F>
void ForEachActiveChild(const RectTransform& rect, F&& f) {
    const GameObject& go = rect.gameObject();
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject* child = go.child(i);
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (auto* rt = child->GetComponent<RectTransform>()) {
            f(*rt);
        }
    }
}

// Children go first because a group adds up their sizes. Without an enabled group the descent
// ends, and only the object's own elements are asked.
template <class F>
void Calculate(RectTransform& rect, F&& action) {
    if (Has<ILayoutGroup>(rect.gameObject())) {
        ForEachActiveChild(rect, [&](RectTransform& child) { Calculate(child, action); });
    }
    for (const auto& h : Enabled<ILayoutElement>(rect.gameObject())) {
        Call<ILayoutElement>(h, action);
    }
}

// Self controllers run before the others, so a group divides the size its object has just been
// given. Children come last, once their own rectangles are set. A rectangle without an enabled
// controller ends the descent.
template <class F>
void Control(RectTransform& rect, F&& action) {
    const auto controllers = Enabled<ILayoutController>(rect.gameObject());
    if (controllers.empty()) {
        return;
    }
    for (const auto& h : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(h.get())) {
            Call<ILayoutController>(h, action);
        }
    }
    for (const auto& h : controllers) {
        if (h && !dynamic_cast<ILayoutSelfController*>(h.get())) {
            Call<ILayoutController>(h, action);
        }
    }
    ForEachActiveChild(rect, [&](RectTransform& child) { Control(child, action); });
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    // Templates built before the engine runs, objects going away at shutdown and inactive
    // objects need no layout now; activation marks the groups and fitters again.
    const Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || runtime->tearingDown() || !rect.gameObject().activeInHierarchy()) {
        return;
    }
    RectTransform* root = &rect;
    // Climbs while the direct parent has an enabled group. For a label in a row inside a panel,
    // both with groups, the panel becomes the root; a plain object between row and panel would
    // stop the climb at the row.
    while (RectTransform* parent = root->parentRectTransform()) {
        if (!Has<ILayoutGroup>(parent->gameObject())) {
            break;
        }
        root = parent;
    }
    if (root == &rect && !Has<ILayoutController>(rect.gameObject())) {
        return;  // nothing lays this rectangle out
    }
    UIService::Current().QueueLayoutRebuild(*root);
}

// Starts exactly at the given rectangle: it does not climb to an enclosing group, and it leaves
// the queue alone.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    Rebuild(layoutRoot);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // A callback can destroy the root itself, so each later pass first checks that it still
    // exists.
    const Handle<RectTransform> alive(&root);
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    if (alive) {
        Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    }
    if (alive) {
        Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    }
    if (alive) {
        Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    }
}

}  // namespace engine
