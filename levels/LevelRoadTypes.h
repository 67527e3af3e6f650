#pragma once

// Registers the editor fields and bindable operations of the running level, the balls, the
// level camera and slider, the truck goal and the ball counting, so that the level scene and
// the level templates can name them. Call once at start-up (tests call it again freely).
void RegisterLevelRoadTypes();
