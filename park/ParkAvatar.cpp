#include "park/ParkAvatar.h"

#include "park/TouchManager.h"
#include "platform/engine/World.h"

engine::Handle<engine::GameObject> ParkAvatar::Find() {
    return engine::FindWithTag(kTag);
}

void ParkAvatar::SetCanMove(bool canMove) {
    if (TouchManager* touch = TouchManager::Instance()) {
        touch->playerCanMove = canMove;
    }
}
