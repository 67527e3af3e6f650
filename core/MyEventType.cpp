/*
 * Gives an event code its enumerator's name for messages; a value outside the enumeration gives
 * its number, such as "42".
 */
#include "core/MyEventType.h"

std::string ToString(MyEventType type) {
    // There is no default case, so compilers that check enum switches can warn about a new code.
    switch (type) {
        case MyEventType::ChangeBallSkin:
            return "ChangeBallSkin";
        case MyEventType::ChangeBallTrail:
            return "ChangeBallTrail";
        case MyEventType::InitializeRaffleButton:
            return "InitializeRaffleButton";
        case MyEventType::CloseImage:
            return "CloseImage";
        case MyEventType::ClosePlayground:
            return "ClosePlayground";
        case MyEventType::TouristAIGoOut:
            return "TouristAIGoOut";
        case MyEventType::ResetPlayerSpeed:
            return "ResetPlayerSpeed";
    }
    return std::to_string(static_cast<int>(type));
}
