/*
 * Plays a click when a ball hits the pin. With equal clip indices every hit sounds; otherwise a
 * coin toss decides first.
 */
#include "levels/gadgets/Pin.h"

#include "core/SFXManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collision2D.h"

void Pin::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (other && other->CompareTag("Ball")) {
        Click();
    }
}

void Pin::Click() const {
    SFXManager* sfx = SFXManager::Instance();
    if (!sfx) {
        return;
    }
    if (clipIndex1 == clipIndex2) {
        sfx->PlayClip(clipIndex1);
    } else if (engine::Random::Range(0, 2) == 0) {
        // The end is excluded, so the default 21 and 24 give clip 21, 22 or 23.
        sfx->PlayClip(engine::Random::Range(clipIndex1, clipIndex2));
    }
}
