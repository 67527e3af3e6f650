/*
 * Shows a money amount as label text; without a label it logs a warning and changes nothing.
 */
#include "park/PlaygroundUI.h"

#include <string>

#include "platform/engine/Debug.h"

void PlaygroundUI::Awake() {
    instance_ = this;
}

void PlaygroundUI::UpdateMoneyNum(int num) {
    engine::Text* label = moneyNumText.get();
    if (!label) {
        engine::Debug::LogWarning("报空！！");
        return;
    }
    label->setText(std::to_string(num));
}
