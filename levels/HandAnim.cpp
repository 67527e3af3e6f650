/*
 * Plays the hand's clip on every enable if an Animation is attached.
 */
#include "levels/HandAnim.h"

#include "platform/render/Animation.h"

void HandAnim::OnEnable() {
    if (auto* animation = GetComponent<engine::Animation>()) {
        animation->Play(kClip);
    }
}
