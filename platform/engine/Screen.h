#pragma once
#include "platform/math/Rect.h"

namespace engine {

// The device screen in pixels (origin bottom-left). Headless runs and tests set it; the default
// is a 750 × 1334 portrait phone with the whole screen safe.
class Screen {
  public:
    static int width() { return State().width; }
    static int height() { return State().height; }
    static Rect safeArea() { return State().safeArea; }
    static float dpi() { return State().dpi; }
    static void SetSize(int width, int height) {
        State().width = width;
        State().height = height;
        State().safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    static void SetSafeArea(Rect area) { State().safeArea = area; }

  private:
    struct Data {
        int width = 750;
        int height = 1334;
        Rect safeArea{0, 0, 750, 1334};
        float dpi = 326.0f;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
