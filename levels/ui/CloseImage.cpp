/*
 * Switches the sorting order of its object's canvas, sprite renderer or both whenever the event
 * arrives.
 */
#include "levels/ui/CloseImage.h"

#include "core/MyEventCenter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

// Listening lasts until OnDestroy, so switching the object off in between does not end it.
void CloseImage::Awake() {
    MyEventCenter::AddListener(MyEventType::CloseImage, this, &CloseImage::Show);
}

void CloseImage::OnDestroy() {
    MyEventCenter::RemoveListener(MyEventType::CloseImage, this, &CloseImage::Show);
}

void CloseImage::Show(bool isShow) {
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->setSortingOrder(isShow ? kCanvasOrder : kHiddenOrder);
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->setSortingOrder(isShow ? kSpriteOrder : kHiddenOrder);
    }
}
