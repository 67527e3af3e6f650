/*
 * Scans the path graph on enable and on a key press, and registers itself in Awake as the scene's
 * instance.
 */
#include "park/AStarMananger.h"

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/navigation/PathGrid.h"

void AStarMananger::Awake() {
    instance_ = this;
}

void AStarMananger::OnEnable() {
    PathScan();
}

void AStarMananger::PathScan() {
    Scan();
    // Hidden after the scan, which needs the areas present to route around them.
    if (engine::GameObject* footprints = buildingColliders.get()) {
        footprints->SetActive(false);
    }
}

void AStarMananger::Scan() {
    if (engine::PathGrid* grid = astarPath.get()) {
        grid->Scan();
        // An assigned grid is scanned alone; the search through the scene is the fallback.
        return;
    }
    for (engine::PathGrid* grid : engine::FindObjectsOfType<engine::PathGrid>()) {
        grid->Scan();
    }
}

void AStarMananger::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        Invoke("Scan", kRescanDelay, [this] { Scan(); });
    }
}
