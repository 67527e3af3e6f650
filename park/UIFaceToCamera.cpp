/*
 * Looks up the main camera once, at Start; while mainCamera is empty the label keeps its current
 * rotation.
 */
#include "park/UIFaceToCamera.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

void UIFaceToCamera::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        mainCamera = &camera->gameObject();
    }
}

void UIFaceToCamera::LateUpdate() {
    if (const engine::GameObject* camera = mainCamera.get()) {
        transform().setForward(-camera->transform().forward());
    }
}
