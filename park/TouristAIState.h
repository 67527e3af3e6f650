#pragma once

// Where a park visitor is in its visit.
enum class TouristAIState {
    MoveToTargetBuilding = 0,  // walking to its attraction
    InBuilding = 1,            // inside, hidden
    MoveToExit = 2,            // walking to the park's exit
    Out = 3,                   // at the exit, about to go back to its pool
};
