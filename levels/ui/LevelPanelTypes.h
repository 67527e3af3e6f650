#pragma once

// Registers the scene fields and the data-bound handlers of the level panels and the gem
// economy in levels/ui/: the panel manager and its panels, the gem counter and fly-in, the
// idle hints, the result panels and truck reward, the chest room and the shop.
void RegisterLevelPanelTypes();
