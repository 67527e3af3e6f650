/*
 * Resets the shared movement flag on enabling, dropping a lock still held.
 */
#include "park/TouchManager.h"

void TouchManager::OnEnable() {
    playerCanMove = true;
}
