/*
 * Flips a stored flag and applies it to the object, so the flag, not the object's current
 * visibility, decides the result.
 */
#include "core/SettingsMenu.h"

#include "platform/engine/GameObject.h"

void SettingsMenu::ToggleActive() {
    showSettings = !showSettings;
    gameObject().SetActive(showSettings);
}
