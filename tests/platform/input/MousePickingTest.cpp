// A press picks the nearest collider under the pointer through the main camera.
#include <gtest/gtest.h>

#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Checks that a press reaches OnMouseDown on the component next to the collider it hits. The
// fixture places a tagged camera at z = -15; the tests put pads with a 2D or 3D box into the
// world, turn a world point into a screen point with that camera and press there. Pad counts its
// calls, which tells one hit from none.
struct Pad : Component {
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

class MousePickingTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        GameObject* cam = Make("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -15});
        cam->AddComponent<Camera>();
    }
    Pad* PadAt(Vector3 position, bool threeD) {
        GameObject* go = Make(threeD ? "Box" : "Pad");
        go->transform().setPosition(position);
        if (threeD) {
            go->AddComponent<BoxCollider>();
        } else {
            go->AddComponent<BoxCollider2D>();
        }
        return go->AddComponent<Pad>();
    }
    // Press and release take a frame each, so the button is up again on return and the next call
    // counts as a new press.
    void PressAt(Vector2 screen) {
        InputService::Current().PointerDown(screen);
        Frames(1);
        InputService::Current().PointerUp();
        Frames(1);
    }
    // Drops the depth from the camera's result. SetUp must have made the main camera first.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(MousePickingTest, ThePressedColliderGetsOnMouseDownEvenUnderTheInterface) {
    Pad* pad = PadAt({1, -2, 0}, false);
    // A full-screen image on an overlay canvas does not block picking.
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* cover = Make("Cover");
    cover->SetParent(canvas, false);
    cover->AddComponent<Image>();
    Frames(1);
    PressAt(ScreenOf({1, -2, 0}));
    EXPECT_EQ(pad->presses, 1);
    PressAt(ScreenOf({-3, 3, 0}));
    EXPECT_EQ(pad->presses, 1) << "a press beside it picks nothing";
}

TEST_F(MousePickingTest, TheNearerOfA2DAndA3DHitWins) {
    Pad* far2d = PadAt({0, 0, 0}, false);
    // Seen from z = -15 this box is 10 away and the 2D one 15, both straight ahead, so one press
    // lies over both.
    Pad* near3d = PadAt({0, 0, -5}, true);
    Frames(1);
    PressAt(ScreenOf({0, 0, 0}));
    EXPECT_EQ(near3d->presses, 1);
    EXPECT_EQ(far2d->presses, 0);
}

}  // namespace
