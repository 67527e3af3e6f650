#pragma once

// Registers the editor fields of every platform component (physics, rendering, audio, UI,
// tween animations).
void RegisterPlatformTypes();
