#pragma once

namespace engine {

class InputService;

// On a press, a ray from the main camera through the pointer: the object of the nearest 2D or
// 3D collider hit (triggers included) gets OnMouseDown on its enabled components. The interface
// does not block it, as in the engine the game was made for: the finish pad is tapped under
// the play panel's full-screen image.
void PickOnPress(const InputService& input);

}  // namespace engine
