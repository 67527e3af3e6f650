#pragma once

// Lets the icon ad's timed reward pay through the gem counter of the open scene: the level
// scene's panel manager's counter, else a scene object "CoinTweenPanel" (the park's counter).
// Installed with the level types; without either counter the reward is stored directly.
void InstallIconRewardGems();
