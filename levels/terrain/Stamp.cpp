/*
 * Carves a disc or a turned rectangle out of nearby regions once, shortly after the object starts.
 * The disc goes through MyCutter's shared routine; the rectangle is built from four corners and
 * handed to each region found.
 */
#include "levels/terrain/Stamp.h"

#include "levels/terrain/LevelManager.h"
#include "levels/terrain/MyCutter.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/Transform.h"

using engine::Vector3;

// Deferred so that it runs after every region of the new level has built its map, whatever
// the order in which the level's objects start.
void Stamp::Start() {
    Invoke("Cut", 0.0f, [this] { Cut(); });
}

void Stamp::Cut() {
    if (cutterType == CutterType::Circle) {
        MyCutter::CutRegionsAround(*this, radius);
    } else {
        CutRectangle();
    }
}

void Stamp::CutRectangle() const {
    const LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    for (const engine::Handle<RegionGenerator>& entry :
         manager->FindMyActiveRegions(gameObject())) {
        if (RegionGenerator* region = entry.get()) {
            // The corners must go round the outline: swapping two neighbours would make the edges
            // cross and break the same-side containment test. Depth is dropped, as the grid is
            // planar.
            region->Cut(leftTop().xy(), rightTop().xy(), rightBottom().xy(), leftBottom().xy());
        }
    }
}

Vector3 Stamp::leftTop() const {
    // Unrotated with size (4, 2), the half extents 2 and 1 shrink by 0.7, putting this corner at
    // (-1.4, 0.7) from the stamp.
    const engine::Transform& t = transform();
    return t.position() + (t.up() * size.y / 2.0f - t.right() * size.x / 2.0f) * kRectangleShare;
}

Vector3 Stamp::rightTop() const {
    const engine::Transform& t = transform();
    return t.position() + (t.right() * size.x / 2.0f + t.up() * size.y / 2.0f) * kRectangleShare;
}

Vector3 Stamp::rightBottom() const {
    const engine::Transform& t = transform();
    return t.position() + (t.right() * size.x / 2.0f - t.up() * size.y / 2.0f) * kRectangleShare;
}

Vector3 Stamp::leftBottom() const {
    const engine::Transform& t = transform();
    return t.position() + (-t.right() * size.x / 2.0f - t.up() * size.y / 2.0f) * kRectangleShare;
}
