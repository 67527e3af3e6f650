#pragma once

namespace engine {

// What a TweenAnimation animates on its object.
enum class TweenAnimationType {
    Move = 0,        // world position to endValueV3
    LocalMove = 1,   // local position to endValueV3
    Scale = 2,       // local scale to endValueV3
    Fade = 3,        // alpha of its canvas group, else of its graphic, to endValueFloat
    PunchScale = 4,  // local scale out by endValueV3 and back (a pulse)
};

}  // namespace engine
