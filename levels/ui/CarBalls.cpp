/*
 * Sizes the ball once at start and gives it the mesh of the stored skin at each enabling, so a
 * skin chosen while the ball was off shows when it comes back. With no skin stored as in use, the
 * mesh stays as it was.
 */
#include "levels/ui/CarBalls.h"

#include <string>

#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/render/MeshFilter.h"

void CarBalls::Start() {
    // Gives a final scale from 0.168 to 0.231.
    const float factor = engine::Random::Range(kMinFactor, kMaxFactor);
    transform().setLocalScale(engine::Vector3::one() * (kBaseScale * factor));
}

void CarBalls::OnEnable() {
    const BallSkinManager* skins = BallSkinManager::Instance();
    const BallSkinInfo* info = skins ? skins->ballSkinInfo.get() : nullptr;
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!info || !filter) {
        return;
    }
    // Every chosen skin is applied in turn, so the highest one wins.
    for (int n = 1; n <= kSkinCount; ++n) {
        if (engine::PlayerPrefs::GetInt("Skin" + std::to_string(n) + "isUsing", 0) != 1) {
            continue;
        }
        // Skin n sits at entry n - 1; an entry past the list's end leaves the mesh alone.
        if (const BallSkinInfo::BallSkinData* entry = info->Entry(n - 1)) {
            filter->setSharedMesh(entry->ballMesh);
        }
    }
}
