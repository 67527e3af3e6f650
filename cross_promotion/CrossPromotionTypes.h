#pragma once

// Registers the cross-promotion module's components and its configuration asset with their
// editor fields.
void RegisterCrossPromotionTypes();
