#pragma once

// Registers the editor fields and button methods of the park's components, so the park scene
// can name them. Call once at start-up (tests call it again freely).
void RegisterParkTypes();
