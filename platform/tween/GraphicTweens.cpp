/*
 * Wires the colour or alpha accessors of interface components into tweens. Each shortcut builds a
 * tween from a getter and setter pair and passes it through Targeted, which attaches the object
 * and life token.
 */
#include "platform/tween/GraphicTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {
// The accessors capture their component by reference, so a new shortcut should go through here to
// get the life token too.
Tween Targeted(Tween tween, const Component& component) {
    return tween.SetTarget(&component.gameObject(), component.lifeToken());
}
}  // namespace

// The accessors carry the whole colour, while the end value is the alpha alone.
Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration) {
    return Targeted(
        Tweens::ToAlpha([&graphic] { return graphic.color(); },
                        [&graphic](Color c) { graphic.setColor(c); }, endAlpha, duration),
        graphic);
}

Tween TweenColor(Graphic& graphic, Color end, float duration) {
    return Targeted(Tweens::To([&graphic] { return graphic.color(); },
                               [&graphic](Color c) { graphic.setColor(c); }, end, duration),
                    graphic);
}

Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration) {
    return Targeted(Tweens::To([&group] { return group.alpha(); },
                               [&group](float a) { group.setAlpha(a); }, endAlpha, duration),
                    group);
}

}  // namespace engine
