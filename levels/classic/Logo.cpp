/*
 * Awake uses the shared instance_ handle to decide whether this logo stays or goes.
 */
#include "levels/classic/Logo.h"

#include "levels/classic/ClassicKeys.h"
#include "platform/engine/World.h"

void Logo::Awake() {
    logo = engine::FindWithTag(ClassicKeys::LogoTag);
    if (!instance_) {
        instance_ = this;
        engine::DontDestroyOnLoad(gameObject());
        return;
    }
    if (engine::GameObject* found = logo.get()) {
        engine::Destroy(*found);
    }
    engine::Destroy(gameObject());
}

void Logo::Remove() {
    // Only the staying logo may clear the handle; a copy must leave it alone.
    if (instance_.get() == this) {
        instance_.reset();
    }
    engine::Destroy(gameObject());
}
