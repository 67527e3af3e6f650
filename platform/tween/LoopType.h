#pragma once

namespace engine {

// What a looping tween does at the end of each loop.
enum class LoopType {
    Restart,      // jump back to the start value and play forward again
    Yoyo,         // play backward, then forward again; each direction counts as one loop
    Incremental,  // carry on from the end value by the same change
};

}  // namespace engine
