/*
 * Finds the avatar by component first and by tag second, and passes the movement lock to
 * TouchManager.
 */
#include "park/ParkAvatar.h"

#include "park/PlayerMoveBehaviour.h"
#include "park/TouchManager.h"
#include "platform/engine/World.h"

engine::Handle<engine::GameObject> ParkAvatar::Find() {
    if (PlayerMoveBehaviour* avatar = engine::FindObjectOfType<PlayerMoveBehaviour>()) {
        return &avatar->gameObject();
    }
    return engine::FindWithTag(kTag);  // a stand-in without the walking behaviour
}

void ParkAvatar::SetCanMove(bool canMove) {
    // The lock is a plain flag, so the last call wins; without a TouchManager the request is
    // dropped.
    if (TouchManager* touch = TouchManager::Instance()) {
        touch->playerCanMove = canMove;
    }
}
