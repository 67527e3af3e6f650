#pragma once
// The per-runtime state of the user interface: the enabled canvases, the layouts waiting to be
// rebuilt, the pointer routing and the selected object. Each frame, in the input phase after
// input was sampled, it lays the canvases over the screen, rebuilds dirty layouts and routes
// the pointers to the widgets; at the end of the frame it lays out again, so a frame always
// ends with up-to-date rectangles. Created by the first canvas (or any query).
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UIRenderBridge.h"

namespace engine {

class Canvas;
class EventSystem;
class PointerInputModule;
class RectTransform;

class UIService final : public RuntimeService {
  public:
    explicit UIService(Runtime& runtime);
    ~UIService() override;
    UIService(const UIService&) = delete;
    UIService& operator=(const UIService&) = delete;

    static UIService& Current();
    // Null when no runtime runs or the interface was never used.
    static UIService* TryCurrent();

    // What the render layer lends the interface.
    UIRenderBridge render;

    // ---- canvases ----
    void Register(Canvas& canvas);
    void Unregister(const Canvas& canvas);
    // Enabled root canvases, in the order they were enabled.
    std::vector<Canvas*> rootCanvases() const;
    void RefreshCanvases();

    // ---- layout ----
    // Queues a layout root; rebuilt at the next pass. Marks made while a pass runs wait for the
    // next one, so a layout that resizes itself settles over frames instead of looping.
    void QueueLayoutRebuild(RectTransform& root);
    void RebuildLayouts();
    bool rebuildingLayout() const { return rebuilding_; }

    // ---- pointers ----
    // Every raycast-target graphic under `screen`, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    PointerInputModule& pointers() { return *pointers_; }
    GameObject* selectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* object);
    float pixelDragThreshold = 10.0f;

    // EventSystem components register here so that game code finds "the" event system.
    void Register(EventSystem& system);
    void Unregister(const EventSystem& system);
    EventSystem* currentEventSystem() const;

  private:
    void OnInput();
    void OnEndOfFrame();

    Runtime& runtime_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<EventSystem>> eventSystems_;
    std::vector<Handle<RectTransform>> layoutQueue_;
    std::vector<Handle<RectTransform>> nextLayoutQueue_;
    bool rebuilding_ = false;
    std::unique_ptr<PointerInputModule> pointers_;
    Handle<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
