#pragma once
// Tween shortcuts for what the interface draws. Each tween is keyed by the component's object,
// so `Tweens::Kill(&gameObject)` stops it, and dies quietly with the component.
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

// The colour's alpha only.
Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration);

}  // namespace engine
