/*
 * Swaps the installed manager pointer on entry and restores the saved one on exit, so scopes must
 * end in reverse order.
 */
#include "platform/tween/TweenManagerScope.h"

#include "platform/tween/TweenManager.h"

namespace engine {

TweenManagerScope::TweenManagerScope(TweenManager& manager) : previous_(TweenManager::Installed()) {
    TweenManager::Installed() = &manager;
}

TweenManagerScope::~TweenManagerScope() {
    TweenManager::Installed() = previous_;
}

}  // namespace engine
