/*
 * Sets the entry's scale to 0.9 or 0 on enable; a missing level number counts as 1, so it stays
 * hidden.
 */
#include "park/MainUIPlayground.h"

#include "core/TagIDs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

void MainUIPlayground::OnEnable() {
    const bool open = engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 1) >= kFromLevel;
    transform().setLocalScale(engine::Vector3::one() * (open ? kShownScale : 0.0f));
}
