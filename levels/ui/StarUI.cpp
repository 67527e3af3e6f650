/*
 * Fills the star line from the stored star count each time it is enabled.
 */
#include "levels/ui/StarUI.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"

void StarUI::OnEnable() {
    const int stars = engine::PlayerPrefs::GetInt(TagIDs::StarsNum, 0);
    if (engine::Text* label = text.get()) {
        // Other counts leave the text as it was.
        if (stars == 1) {
            label->setText("+20");
        } else if (stars == 2) {
            label->setText("+10");
        }
    }
    if (stars == 3) {
        gameObject().SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < _starImg.size(); ++i) {
        if (engine::GameObject* star = _starImg[i].get()) {
            // Two stars light indexes 0 and 1 and switch the rest off.
            star->SetActive(static_cast<int>(i) < stars);
        }
    }
}
