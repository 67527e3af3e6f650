#pragma once

// Registers the module's panels, cells and entry widgets with their editor fields.
void RegisterCrossPromotionUITypes();
