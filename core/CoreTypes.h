#pragma once

// Registers the editor fields of the core framework's components, so scenes and templates can
// name them. Call once at start-up (tests call it again freely).
void RegisterCoreTypes();
