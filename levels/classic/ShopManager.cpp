/*
 * Builds the shop's entries and applies the chosen ball. Awake copies the template once per ball
 * and then restores the stored choice through SelectBall, the same path that a press on a holder
 * takes. The preference, the marks and the meshes in the scene are therefore changed together.
 */
#include "levels/classic/ShopManager.h"

#include "levels/classic/BallHolder.h"
#include "levels/classic/ClassicKeys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/MeshFilter.h"

void ShopManager::Awake() {
    MonoSingleton::Awake();
    GenerateHolders();
}

void ShopManager::GenerateHolders() {
    const engine::GameObject* source = holderTemplate.get();
    if (!source) {
        engine::Debug::LogError("ShopManager: no holder template to show the balls with");
        return;
    }
    for (const std::shared_ptr<BallDATA>& skin : skins) {
        if (!skin) {
            engine::Debug::LogWarning("ShopManager: an empty entry in the ball list is skipped");
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(
            *source, contentTransform ? &contentTransform->transform() : nullptr);
        BallHolder* holder = copy ? copy->GetComponent<BallHolder>() : nullptr;
        // All copies come from one template, so the loop ends at the first failure instead of
        // repeating it. The stored choice is then not restored.
        if (!holder) {
            engine::Debug::LogError("ShopManager: the holder template has no BallHolder");
            return;
        }
        holder->Set(skin);
        ballHolders.emplace_back(holder);
    }
    SetSelectedBall();
}

void ShopManager::SetSelectedBall() {
    const std::string chosen =
        engine::PlayerPrefs::GetString(ClassicKeys::Selected, ClassicKeys::SelectedDefault);
    for (const engine::Handle<BallHolder>& entry : ballHolders) {
        BallHolder* holder = entry.get();
        if (!holder) {
            continue;
        }
        // The stored value is an asset name. When no ball bears it, no holder is marked, and
        // neither the preference nor the meshes are touched.
        const bool isChosen = holder->data && holder->data->name() == chosen;
        holder->ShowSelected(isChosen);
        if (isChosen) {
            SelectBall(holder->data);
        }
    }
}

void ShopManager::SelectBall(const std::shared_ptr<BallDATA>& data) {
    if (!data) {
        return;
    }
    engine::PlayerPrefs::SetString(ClassicKeys::Selected, data->name());
    for (const engine::Handle<BallHolder>& entry : ballHolders) {
        if (BallHolder* holder = entry.get()) {
            // Compares the shared asset pointers, not the names, so the caller must pass the same
            // object that the holder was given.
            holder->ShowSelected(holder->data == data);
        }
    }
    // Reaches just the balls that the search finds at this moment; one created later is not given
    // the mesh here.
    for (engine::GameObject* ball : engine::FindGameObjectsWithTag(ClassicKeys::BallTag)) {
        if (auto* filter = ball->GetComponent<engine::MeshFilter>()) {
            filter->setSharedMesh(data->mesh);
        }
    }
}
