#include "park/ParkAvatar.h"

#include "platform/engine/World.h"

engine::Handle<engine::GameObject> ParkAvatar::Find() {
    return engine::FindWithTag(kTag);
}

void ParkAvatar::SetCanMove(bool canMove) {
    // The lock belongs to the avatar's touch manager, which joins the park with the avatar.
    (void)canMove;
}
