#include "core/ResetAllScriptableObject.h"

#include "platform/engine/PlayerPrefs.h"

void ResetAllScriptableObject::ClearAllData() {
    // Every key goes, the cross-promotion archive and SDK keys included, by design.
    engine::PlayerPrefs::DeleteAll();
    for (const auto& asset : dataAssets) {
        if (asset) {
            asset->ResetData();
        }
    }
}
