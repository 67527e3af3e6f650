#pragma once

// STAND-IN: registers the scene fields of the stand-ins in levels/ui/ (the panel manager, the
// gem counter, the cross-promotion hooks, the idle hints) and of the ball-skin holders. The
// panel and economy work replaces it with its own registrations.
void RegisterLevelStandInTypes();
