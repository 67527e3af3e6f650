/*
 * Exempts its game object from scene unloading as it starts.
 */
#include "ads/MyDebugText.h"

#include "platform/engine/World.h"

void MyDebugText::Start() {
    engine::DontDestroyOnLoad(gameObject());
}
