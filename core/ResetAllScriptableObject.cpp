#include "core/ResetAllScriptableObject.h"

#include "platform/engine/PlayerPrefs.h"

void ResetAllScriptableObject::ClearAllData() {
    // Every key goes, the cross-promotion archive and SDK keys included, by design. The skin
    // list asset is relocked by the shop once it exists.
    engine::PlayerPrefs::DeleteAll();
}
