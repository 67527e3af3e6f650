/*
 * Forwards From to the tween's node, and does nothing without one.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenNode.h"

namespace engine {

Tween& Tween::From(bool relative) {
    if (const auto node = Lock()) {
        node->From(relative);
    }
    return *this;
}

}  // namespace engine
