/*
 * Narrows the pointer hits of the whole UI to one canvas: its own object's canvas is compared with
 * the canvas of each hit, and matches keep the order of RaycastAll.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIService.h"

namespace engine {

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screen) const {
    std::vector<RaycastResult> mine;
    const Canvas* own = GetComponent<Canvas>();
    for (const RaycastResult& hit : UIService::Current().RaycastAll(screen)) {
        // Without a canvas on this object nothing matches, so the result is empty.
        if (own && hit.graphic && hit.graphic->canvas() == own) {
            mine.push_back(hit);
        }
    }
    return mine;
}

void GraphicRaycaster::RegisterType() {
    TypeRegistry::Instance().Component<GraphicRaycaster>("GraphicRaycaster");
}

}  // namespace engine
