#pragma once
#include <string>

// Carries the target scene of a switch from the scene that asks for it to the transition
// scene. Lives for the whole process.
struct Globe {
    static inline std::string nextSceneName;
};
