#pragma once

// The park's three pop-up panels.
enum class PanelType { FastCollectGem = 0, FastBuild = 1, CollectGem = 2 };
