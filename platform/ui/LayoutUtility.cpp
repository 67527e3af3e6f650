/*
 * Merges the sizes reported by the enabled layout elements of one object into a single number per
 * question. The public functions pick the getter for the axis, 0 for width and anything else for
 * height, and Property does the merging. Values are read as they stand, so the elements must have
 * been calculated before.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Priorities are compared only among elements that have an opinion. With −1 at priority 1, and 120
// and 80 at priority 0, the result is 120; with 50 at priority 1 it is 50, though smaller. If no
// element answers, the fallback is returned.
template <class Getter>
float Property(const RectTransform& rect, Getter get, float fallback) {
    int best = INT_MIN;
    float value = fallback;
    for (const auto& c : rect.gameObject().components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) {
            continue;
        }
        const float v = get(*e);
        if (!(v >= 0.0f)) {
            continue;  // negative or NaN: no opinion
        }
        const int priority = e->layoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? Property(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : Property(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The two sizes are merged separately and may come from different components, so a minimum of
    // 100 can meet a preferred 60; the result is then 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine
