/*
 * Switches its object off on enabling when the stored normal level lies on the wrong side of a
 * threshold.
 */
#include "levels/ui/ShowForLevelNum.h"

#include "core/TagIDs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

void ShowForLevelNum::OnEnable() {
    const int level = engine::PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1);
    // The threshold belongs to the upper side: with 5, level 5 passes only when isMoreThan is set.
    const bool show = isMoreThan ? level >= showLevelNum : level < showLevelNum;
    if (!show) {
        gameObject().SetActive(false);
    }
}
