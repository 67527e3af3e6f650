#pragma once

// Registers the module's animation components (TweenerInspector, RotateSelf) with their editor
// fields.
void RegisterCrossPromotionAnimationTypes();
