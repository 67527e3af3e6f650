/*
 * Shows the plank 0.1 seconds after each enable; the handle is looked up only when the delay ends,
 * so a plank gone by then is skipped.
 */
#include "levels/gadgets/ChainPlankCtrl.h"

#include "platform/engine/GameObject.h"

namespace {

constexpr float kShowDelay = 0.1f;

}  // namespace

void ChainPlankCtrl::OnEnable() {
    Invoke("ShowPlank", kShowDelay, [this] { ShowPlank(); });
}

void ChainPlankCtrl::ShowPlank() {
    if (engine::GameObject* shown = plank.get()) {
        shown->SetActive(true);
    }
}
