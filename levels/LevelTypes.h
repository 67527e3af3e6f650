#pragma once

// Registers the editor fields of the level components, so level templates can name them.
// Call once at start-up (tests call it again freely).
void RegisterLevelTypes();
