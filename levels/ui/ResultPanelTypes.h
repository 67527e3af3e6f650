#pragma once

// Registers the scene fields and the data-bound button handlers of the result panel and of the
// truck-reward components.
void RegisterResultPanelTypes();
