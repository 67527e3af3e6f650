/*
 * Finds the label by its scene path on each call and logs its text when the number in it warrants
 * a line.
 */
#include "app/runner/LoadingBarWatch.h"

#include <cstdlib>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

void LoadingBarWatch::Check(const engine::Runtime& runtime) {
    engine::GameObject* label = engine::Find("Canvas/LoadingBar/Percent");
    const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text || text->text() == last_) {
        return;
    }
    last_ = text->text();
    const auto digits = last_.find_first_of("0123456789");
    const int percent = digits == std::string::npos ? 0 : std::atoi(last_.c_str() + digits);
    // 41 and 47 share tenth 4 and log once. The test is for change, so a falling number logs too;
    // 99 is let through within its tenth.
    if (percent / 10 != lastTenth_ || percent == 99) {
        lastTenth_ = percent / 10;
        engine::Debug::Logf("[frame {} t={:.2f}s] loading bar: {}", runtime.time().frameCount,
                            runtime.time().time, last_);
    }
}
