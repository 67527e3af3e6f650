#pragma once

// Registers the shop's components, their editor fields and the handlers its buttons may bind
// in data: the skin list and its holder, the skin and trail pages, the slots, the page turner,
// the ad-gem button and the trail colouring.
void RegisterShopTypes();
