/*
 * Answers what the groups above an object add up to by walking its parents afresh on every query,
 * with nothing cached. The three static queries share one walk and differ only in how they fold
 * the groups together. With no enabled group on the way, the answers are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/MemberOf.h"

namespace engine {

namespace {
// Visits the enabled groups from `object` upward, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const GameObject* go = &object; go; go = go->parent()) {
        bool stop = false;
        // Each enabled group on this object is visited even after one asks to stop, so component
        // order does not matter; a disabled group cannot stop the walk.
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (g->isActiveAndEnabled()) {
                f(*g);
                stop = stop || g->ignoreParentGroups();
            }
        }
        if (stop) {
            return;
        }
    }
}
}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    // NaN is caught first because it fails every comparison and could slip through a clamp.
    alpha_ = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // A 0.5 group under another 0.5 group gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
    return allowed;
}

void CanvasGroup::RegisterType() {
    TypeRegistry::Instance()
        .Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", ui::MemberOf<CanvasGroup>(&CanvasGroup::interactable_))
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace engine
