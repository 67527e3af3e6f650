/*
 * Loads the stored ball count on creation and, in SetBallNum, writes the field and the saved value
 * together.
 */
#include "park/BallManager.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"

void BallManager::Awake() {
    instance_ = this;
    // Goes through the setter so that a stored 0 also empties the car.
    SetBallNum(engine::PlayerPrefs::GetInt(TagIDs::AllBallNum, 0));
}

void BallManager::SetBallNum(int value) {
    if (value <= 0) {
        ballNum = 0;
        if (CarBall* car = carball.get()) {
            car->HideBall();
        }
        engine::PlayerPrefs::SetInt(TagIDs::AllBallNum, 0);
        return;
    }
    ballNum = value;
    engine::PlayerPrefs::SetInt(TagIDs::AllBallNum, value);
}
